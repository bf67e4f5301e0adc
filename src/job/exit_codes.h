/*
 * Gives the process exit statuses: zero for success, one for failure.
 */
#pragma once

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
