#pragma once

// RAII owners for libical handles. Only src/events/eds and its tests include this.

#include <libical/ical.h>

#include <QString>

#include <memory>

namespace Eds {

struct IcalComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
/// An owned libical component.
using Ical = std::unique_ptr<icalcomponent, IcalComponentDeleter>;
/// A libical component shared by immutable snapshots.
using SharedIcal = std::shared_ptr<const icalcomponent>;

inline SharedIcal share(Ical c)
{
    return SharedIcal(c.release(), [](const icalcomponent* p) { icalcomponent_free(const_cast<icalcomponent*>(p)); });
}

struct IcalTimezoneDeleter {
    void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
};
using IcalZone = std::unique_ptr<icaltimezone, IcalTimezoneDeleter>;

struct RecurIteratorDeleter {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};
using RecurIterator = std::unique_ptr<icalrecur_iterator, RecurIteratorDeleter>;

struct CFreeDeleter {
    void operator()(char* p) const { free(p); }
};
/// A string that libical's *_r functions hand over.
using IcalText = std::unique_ptr<char, CFreeDeleter>;

inline QString text(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

} // namespace Eds
