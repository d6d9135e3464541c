#pragma once
// The folders given on the command line: `korvane.exe FOLDER…`, as Explorer
// starts the program for folders dropped on its icon or sent to it.
#include <vector>

#include "listing/listing_loader.hpp"

namespace korvane {

// The arguments after the program's name, split as Windows splits a command
// line (quotes, spaces, backslashes before quotes), each in the ANSI code
// page and as given. Empty without arguments.
//
// A quoted folder that ends in a backslash, "D:\" as an Explorer verb's "%1"
// or a batch file's "%~dp0" gives it, reaches those rules as D:" (the
// backslash escapes the closing quote): no name holds a quote, so an
// argument that ends in one means the backslash it was.
std::vector<DroppedFolder> CommandLineFolders();

// The same for the given command line (the process's own above).
std::vector<DroppedFolder> CommandLineFolders(const wchar_t* commandLine);

}  // namespace korvane
