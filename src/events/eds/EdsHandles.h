#pragma once

// RAII owners for the GLib and GObject handles of the store code (the libical ones are in IcalHandles.h, which
// this includes). Only src/events/eds and the store's test support include this.

#include "events/eds/IcalHandles.h"

#include <libecal/libecal.h>

#include <QString>

#include <memory>
#include <utility>

namespace Eds {

/// Owns one reference of a GObject.
template <typename T> class Ref {
public:
    Ref() = default;
    /// Takes over a reference that the caller owns.
    explicit Ref(T* p) : m_p(p) {}
    static Ref retain(T* p) { return Ref(p ? static_cast<T*>(g_object_ref(p)) : nullptr); }
    Ref(const Ref& o) : m_p(o.m_p ? static_cast<T*>(g_object_ref(o.m_p)) : nullptr) {}
    Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ref& operator=(Ref o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~Ref()
    {
        if (m_p)
            g_object_unref(m_p);
    }
    T* get() const { return m_p; }
    T** out() { return &m_p; }
    /// Gives up the reference to the caller.
    T* release() { return std::exchange(m_p, nullptr); }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

/// A GError out-parameter that frees itself.
class Error {
public:
    Error() = default;
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() { g_clear_error(&m_e); }
    GError** out()
    {
        g_clear_error(&m_e);
        return &m_e;
    }
    explicit operator bool() const { return m_e != nullptr; }
    QString message() const { return m_e ? QString::fromUtf8(m_e->message) : QString(); }
    bool is(GQuark domain, int code) const { return m_e && g_error_matches(m_e, domain, code); }

private:
    GError* m_e = nullptr;
};

/// Frees a g_malloc'ed string.
struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<char, GFreeDeleter>;

/// Frees a GSList and its elements with `free`.
class SList {
public:
    SList() = default;
    explicit SList(GDestroyNotify free) : m_free(free) {}
    SList(const SList&) = delete;
    SList& operator=(const SList&) = delete;
    ~SList()
    {
        if (m_free)
            g_slist_free_full(m_l, m_free);
        else
            g_slist_free(m_l);
    }
    GSList* get() const { return m_l; }
    GSList** out() { return &m_l; }
    void append(gpointer p) { m_l = g_slist_append(m_l, p); }

private:
    GSList* m_l = nullptr;
    GDestroyNotify m_free = nullptr;
};

/// Frees a GList and its elements with `free` (the list alone when none).
class List {
public:
    explicit List(GList* l, GDestroyNotify free = nullptr) : m_l(l), m_free(free) {}
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List()
    {
        if (m_free)
            g_list_free_full(m_l, m_free);
        else
            g_list_free(m_l);
    }
    GList* get() const { return m_l; }

private:
    GList* m_l = nullptr;
    GDestroyNotify m_free = nullptr;
};

/// A libical-glib component made from a native one (copied through its text, which the store reads anyway).
inline Ref<ICalComponent> toGlib(const icalcomponent* c)
{
    IcalText text(icalcomponent_as_ical_string_r(const_cast<icalcomponent*>(c)));
    return Ref<ICalComponent>(i_cal_component_new_from_string(text.get()));
}

/// A native copy of a libical-glib component.
inline Ical fromGlib(ICalComponent* c)
{
    auto* native = static_cast<icalcomponent*>(i_cal_object_get_native(I_CAL_OBJECT(c)));
    return Ical(native ? icalcomponent_new_clone(native) : nullptr);
}

} // namespace Eds
