#include "kit/widgets/ThemeSignal.h"

ThemeSignal& ThemeSignal::instance()
{
    static ThemeSignal signal;
    return signal;
}
