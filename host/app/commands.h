// The commands of the command line. Each calls the product's public interfaces as an application would and writes its
// answer to standard output. Whatever is wrong is thrown as a std::runtime_error of one line.
#pragma once

#include <string>
#include <vector>

namespace kvr::zolt::host {

class Application;

struct Command
{
    void run(Application& application) const;

    std::string name;
    std::string written; // as the script has it, without the spaces around it
    std::vector<int> ids;
    std::vector<double> numbers;
    std::string text;
};

// Commands are separated by semicolons. All are checked before any is run.
std::vector<Command> parseCommands(const std::string& script);

// One line for each command.
std::string describeCommands();

} // namespace kvr::zolt::host
