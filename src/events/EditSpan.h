#pragma once

/// Which occurrences of a repeating event a change covers; both mean the event itself when it does not repeat.
enum class EditSpan { ThisEvent, FutureEvents };
