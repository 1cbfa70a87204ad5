// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/translation.h"

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <system_error>

namespace cli {
namespace {

constexpr const char *domain = "tainograf";

// Where the catalogues lie: TAINOGRAF_LOCALE_DIR (relative to the folder of
// the program, as installed) beside the running program.
std::string locale_dir() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return TAINOGRAF_INSTALLED_LOCALE_DIR;
    return (program.parent_path() / TAINOGRAF_LOCALE_DIR).lexically_normal().string();
}

} // namespace

void start_translation() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(domain, locale_dir().c_str());
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
}

std::string plural(const char *singular, const char *plural, unsigned long n) {
    return ngettext(singular, plural, n);
}

std::string sentence(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        const std::size_t index = at + 2 < pattern.size() && c == '{' && pattern[at + 2] == '}'
                                      ? static_cast<std::size_t>(pattern[at + 1] - '1')
                                      : values.size();
        if (index < values.size()) {
            text += *(values.begin() + index);
            at += 2;
        } else {
            text += c;
        }
    }
    return text;
}

std::string in_quotes(std::string_view text) {
    // TRANSLATORS: a name, a path or a value quoted within a message.
    return sentence(_("'{1}'"), {std::string(text)});
}

} // namespace cli
