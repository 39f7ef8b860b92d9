#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos/locale_text.h"
#include "platform/dos/visible_text.h"

namespace kwinfo {

// The report's text as it is built: code page 437 lines converted to the
// user's character set, one at a time.
class ReportLines {
 public:
  explicit ReportLines(const dos::LocaleText& text) : locale_text_(text) {}
  // One line of CP437 text; trailing blanks are dropped so that padding never
  // shows up in a comparison.
  void Add(std::string_view cp437) {
    std::size_t end = cp437.find_last_not_of(' ');
    std::string_view line =
        end == std::string_view::npos ? std::string_view() : cp437.substr(0, end + 1);
    text_ += locale_text_.Convert(line);
    text_ += '\n';
  }
  // A line of CP437 text followed by a host name, whose bytes are the
  // host's own; a control character in it is shown, never sent.
  void AddWithHost(std::string_view cp437, std::string_view host, std::string_view after) {
    text_ += locale_text_.Convert(cp437);
    text_ += dos::VisibleText(host);
    text_ += locale_text_.Convert(after);
    text_ += '\n';
  }
  std::string Take() { return std::move(text_); }

 private:
  const dos::LocaleText& locale_text_;
  std::string text_;
};

// At least one blank between two columns, even after a text wider than its column.
inline std::string Column(std::string_view text, std::size_t width) {
  std::string cell(text);
  cell.resize(std::max(width, cell.size() + 1), ' ');
  return cell;
}

}  // namespace kwinfo
