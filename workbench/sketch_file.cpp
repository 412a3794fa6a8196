// The sketch editor's save name, saved bytes and shown lines.
#include "workbench/sketch_file.h"

#include <filesystem>
#include <system_error>

#include "interpreter/interpreter.h"

namespace quorvex {

// Looks for the dot only in the part after the last '/', and the comparison is case-sensitive.
// "dir.v/blink" becomes "dir.v/blink.ino", and "a.INO" becomes "a.INO.ino".
std::string sketch_save_name(std::string_view chosen) {
    const size_t slash = chosen.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? chosen : chosen.substr(slash + 1);
    const size_t dot = file.rfind('.');
    std::string name(chosen);
    if (dot == std::string_view::npos || file.substr(dot) != ".ino") name += ".ino";
    return name;
}

std::string save_target_problem(const std::string& path) {
    std::error_code error;
    // status follows links and sets the error code for a missing name as well, which is why
    // not_found is tested before the error.
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    // A missing name, a link's missing target included, is the save's to create.
    if (type == std::filesystem::file_type::not_found) return {};
    // A name that cannot be resolved (a loop of links, a name too long): the save would put a
    // plain file in place of the link.
    if (error) return error.message();
    if (type == std::filesystem::file_type::regular) return {};
    if (type == std::filesystem::file_type::directory) return "It is a folder";
    return "It is not a regular file";
}

std::string saved_bytes(const std::vector<std::string>& lines, std::string_view title, std::string_view version) {
    // The 64 bytes cover the "Saved by" line, and the 2 per line cover each CR LF.
    size_t size = 64;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    // With no lines, the file still starts with an empty first line before the "Saved by" line.
    out += lines.empty() ? std::string() : lines.front();
    out += "\r\n// Saved by ";
    out += title;
    out += " V";
    out += version;
    out += "\r\n";
    // For the lines {"a","b"} with title T and version 1, the result is "a\r\n// Saved by T
    // V1\r\nb\r\n".
    for (size_t i = 1; i < lines.size(); ++i) {
        out += lines[i];
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> editor_lines(const Interpreter& core) {
    std::vector<std::string> lines;
    // Reserves for every item as an upper bound, since included lines are then skipped.
    lines.reserve(core.ListBox1.items().size());
    for (int32_t i = 0; i < core.ListBox1.Count(); ++i)
        if (!core.pre.from_include(i)) lines.push_back(core.ListBox1.item(i));
    return lines;
}

const std::vector<std::string>& bare_minimum() {
    static const std::vector<std::string> lines = {"// Simulate Uno",
                                                   "",
                                                   "void setup() {",
                                                   "  // put your setup code here, to run once:",
                                                   "",
                                                   "}",
                                                   "",
                                                   "void loop() {",
                                                   "  // put your main code here, to run repeatedly:",
                                                   "",
                                                   "}"};
    return lines;
}

} // namespace quorvex
