#include "listing/full_path.hpp"

#include <cstddef>
#include <vector>

namespace korvane {
namespace {

bool IsSeparator(wchar_t c) noexcept { return c == L'\\' || c == L'/'; }

// Where the root ends in path (slashes already made backslashes), just after
// its separator; 0 when path is not fully qualified.
std::size_t RootSize(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return 3;
  if (path.size() < 3 || path[0] != L'\\' || path[1] != L'\\') return 0;
  // \\server\share\ or \\.\device\: two names after the leading pair.
  std::size_t at = 2;
  for (int name = 0; name < 2; ++name) {
    const std::size_t end = path.find(L'\\', at);
    if (end == at) return 0;  // an empty server, share or device
    if (end == std::wstring::npos) return name == 1 && at < path.size() ? path.size() : 0;
    at = end + 1;
  }
  return at;
}

}  // namespace

std::optional<std::wstring> ResolveFullyQualified(std::wstring_view path) {
  if (path.substr(0, 4) == L"\\\\?\\") return std::wstring(path);
  std::wstring text(path);
  for (wchar_t& c : text) {
    if (IsSeparator(c)) c = L'\\';
  }
  const std::size_t rootSize = RootSize(text);
  if (rootSize == 0) return std::nullopt;
  std::wstring result = text.substr(0, rootSize);
  if (result.back() != L'\\') result.push_back(L'\\');  // \\server\share alone
  std::vector<std::size_t> segmentStarts;               // where each kept name begins in result
  std::size_t at = rootSize;
  while (at < text.size()) {
    std::size_t end = text.find(L'\\', at);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring_view name = std::wstring_view(text).substr(at, end - at);
    if (name == L"..") {
      if (!segmentStarts.empty()) {
        result.resize(segmentStarts.back());
        segmentStarts.pop_back();
      }
    } else if (!name.empty() && name != L".") {
      segmentStarts.push_back(result.size());
      result.append(name).push_back(L'\\');
    }
    at = end + 1;
  }
  // The closing separator only where the path had one (or is the root).
  if (!segmentStarts.empty() && !IsSeparator(path.back())) result.pop_back();
  return result;
}

}  // namespace korvane
