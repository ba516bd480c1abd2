// Marks what a library built with hidden visibility must still show: entry points and exception types.
#pragma once

#if defined(_WIN32)
#define QEF_EXPORT __declspec(dllexport)
#else
#define QEF_EXPORT __attribute__((visibility("default")))
#endif
