#pragma once
// ScanFolder: appends the full path of every sub-folder and file beneath a
// folder to the path list, depth first. Inside each folder the sub-folders
// come first, each followed at once by everything beneath it, then the
// folder's files; entries keep the order in which the file system lists them.
// Each folder is read once.
#include <cstddef>
#include <string_view>

#include "common/entry_details.hpp"
#include "common/path_list.hpp"
#include "common/text.hpp"
#include "listing/folder_wait.hpp"

namespace korvane {

// What a scan could not do. Reports of several scans (or of several readers
// of one) add up.
struct ScanReport {
  // Folders that could not be opened or whose reading failed part-way; each
  // is listed with what could be read of it.
  std::size_t foldersNotReadWhole = 0;
  // The scan was stopped before its end (FolderWait); what it appended
  // until then stays, a beginning of the full listing.
  bool cancelled = false;
  ScanReport& operator+=(const ScanReport& other) noexcept {
    foldersNotReadWhole += other.foldersNotReadWhole;
    cancelled = cancelled || other.cancelled;
    return *this;
  }
};

// How a scan reads its folders.
struct ScanOptions {
  // Threads that read folders ahead of the walk; 0: as many as the start
  // folder's drive calls for (ReadersForDrive).
  std::size_t readers = 0;
  // How the walk waits for a folder still being read and learns that it is
  // to stop; nullptr: it just waits, and never stops early.
  FolderWait* wait = nullptr;
};

// Makes path end in a backslash (its last character) and appends what lies
// beneath it, each entry as path followed by the names on the way, in the
// ANSI code page. The start folder itself is never appended.
//
// widePath, when not empty, is the same folder in UTF-16 as the system handed
// it over (a dropped folder), path being its ANSI form: the folder is reached
// through it, so a folder whose own name the ANSI code page cannot hold is
// listed too.
//
// Links: a folder reached through a link is appended like any other but
// entered only when it is none of the folders being walked (the start folder
// and the folders the walk is inside of) and no earlier link of this scan has
// led into it; so links cannot make the walk go round in a circle or expand
// without bound. Folders that are no links cost nothing extra. A link whose
// folder could not be read keeps no later link to it out.
//
// details, when given, receives the facts of each entry beside paths (see
// EntryDetails) and the start of this listing.
//
// The folders are read by other threads (ScanOptions), ahead of the walk;
// what is appended, and its order, is the same whatever their number.
ScanReport ScanFolder(Text& path, PathList& paths, std::wstring_view widePath = {}, EntryDetails* details = nullptr,
                      const ScanOptions& options = {});

}  // namespace korvane
