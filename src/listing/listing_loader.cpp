#include "listing/listing_loader.hpp"

#include "listing/folder_scan.hpp"
#include "listing/path_split.hpp"
#include "treebox/tree_content.hpp"

namespace korvane {

void AppendTreeRecord(ByteBuffer& content, std::string_view text, std::int32_t itemData, std::int32_t indentLevel,
                      std::int32_t image, std::int32_t selectedImage, std::int32_t flags) {
  TreeItemRecord record;
  record.ItemText = text;
  record.Image = image;
  record.SelectedImage = selectedImage;
  record.ItemData = itemData;
  record.Flags = flags;
  record.IndentLevel = indentLevel;
  AppendRecord(content, record);
}

ByteBuffer BuildListingContent(const PathList& paths, std::size_t count) {
  // Sized exactly first, so the buffer grows once however long the list is.
  std::size_t size = 0;
  for (std::size_t i = 0; i < count; ++i) size += LastPathSegment(paths.At(i)).last.size() + 1 + kRecordFixedBytes;
  ByteBuffer content;
  content.reserve(size);
  for (std::size_t i = 0; i < count; ++i) {
    const PathTail tail = LastPathSegment(paths.At(i));
    const auto indentLevel = static_cast<std::int32_t>(tail.count);
    AppendTreeRecord(content, tail.last, kNoItemData, indentLevel, kNoImage, kNoImage, kNoFlags);
  }
  return content;
}

namespace {

// The listing of the folder the edit box names; written, with its wide form,
// is what was just written into the edit box, if anything.
ScanReport Listing(EditBox& edit, TreeBox& tree, PathList& paths, const Text* written, std::wstring_view widePath,
                   EntryDetails* details, const ScanOptions& options) {
  tree.Clear();
  Text start = edit.GetText();
  if (written == nullptr || start != *written) widePath = {};
  const ScanReport report = ScanFolder(start, paths, widePath, details, options);
  const std::size_t count = paths.Count();  // read once
  tree.WriteContent(BuildListingContent(paths, count));
  return report;
}

}  // namespace

ScanReport RunListing(EditBox& edit, TreeBox& tree, PathList& paths, EntryDetails* details,
                      const ScanOptions& options) {
  return Listing(edit, tree, paths, nullptr, {}, details, options);
}

ScanReport ListDroppedFolder(const Text& path, EditBox& edit, TreeBox& tree, PathList& paths,
                             std::wstring_view widePath, EntryDetails* details, const ScanOptions& options) {
  edit.SetText(path);
  return Listing(edit, tree, paths, &path, widePath, details, options);
}

}  // namespace korvane
