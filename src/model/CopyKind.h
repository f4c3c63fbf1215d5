#pragma once

/// How copies of events came about: pasted from the clipboard or duplicated in place.
enum class CopyKind { Paste, Duplicate };
