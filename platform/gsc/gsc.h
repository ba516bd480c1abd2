// All interfaces and records of the geometry service core.
#pragma once

#include "gsc/assembly.h"
#include "gsc/connections.h"
#include "gsc/datum.h"
#include "gsc/modifytool.h"
#include "gsc/querytool.h"
#include "gsc/session.h"
#include "gsc/sketch.h"
#include "gsc/topology.h"
