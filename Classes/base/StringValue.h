// SPDX-License-Identifier: MIT
#pragma once
// A constant pair of texts, English then Chinese, shown in the device's display language.
class StringValue {
  public:
    constexpr StringValue(const char* en, const char* cn) : mEn(en), mCn(cn) {}

    // The Chinese text when the engine reports the display language as Chinese, else the English one.
    const char* str() const;
    const char* en() const { return mEn; }
    const char* cn() const { return mCn; }
    // Chosen by a caller-supplied answer (the host's "Chinese user" test, for instance).
    const char* pick(bool chinese) const { return chinese ? mCn : mEn; }

  private:
    const char* mEn;
    const char* mCn;
};
