#pragma once
// Folders without access rights in native tests. Root reads every folder
// whatever its mode (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH); while a
// WithoutReadOverride lives, the calling thread has neither in its effective
// set, so a folder of mode 000 is as unreadable to it as to an ordinary user.
// Capabilities are per thread on Linux; both stay permitted, so they come
// back at the end.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace korvane::test {

class WithoutReadOverride {
 public:
  WithoutReadOverride() {
    if (geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (syscall(SYS_capget, &header_, saved_) != 0) {
      ADD_FAILURE() << "capget failed";
      return;
    }
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (syscall(SYS_capset, &header_, lowered) != 0) {
      ADD_FAILURE() << "capset failed: root's right to read every folder cannot be dropped";
      return;
    }
    lowered_ = true;
  }
  ~WithoutReadOverride() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutReadOverride(const WithoutReadOverride&) = delete;
  WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

}  // namespace korvane::test
