#pragma once

#include <ostream>

#include "settings/view_settings.h"

namespace zel {

// Readable test failures for ViewSettings.
inline void PrintTo(const ViewSettings& s, std::ostream* os)
{
    *os << "{XyVisible " << s.XyVisible << ", XyColor " << s.XyColor << ", XyWidth \"" << s.XyWidth
        << "\", XyStep \"" << s.XyStep << "\", ShowNumber " << s.ShowNumber << ", GridVisible " << s.GridVisible
        << ", GridColor " << s.GridColor << ", GridWidth \"" << s.GridWidth << "\", GridStep \"" << s.GridStep
        << "\", BackColor " << s.BackColor << ", ShowFunc " << s.ShowFunc << ", LabelTransparent "
        << s.LabelTransparent << "}";
}

}  // namespace zel
