// The two languages the analysis knows.
#pragma once

namespace analysis {

enum class Language { russian, english };

} // namespace analysis
