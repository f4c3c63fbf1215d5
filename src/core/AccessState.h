#pragma once

/// Calendar access: not yet asked of the source, granted, denied, or not asked of the user.
enum class AccessState { Unknown, Granted, Denied, NotAsked };
