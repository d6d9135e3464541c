#include "app/edit_control_win32.hpp"

#include "common/text_win32.hpp"

namespace korvane {

Text EditControl::GetText() const { return WindowTextOf(control_); }

void EditControl::SetText(const Text& text) { SetWindowTextA(control_, text.c_str()); }

}  // namespace korvane
