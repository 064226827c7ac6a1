#pragma once

// Client-wide switches that no settings key changes, with their defaults.

// Lesson rooms offer no recording at all.
inline constexpr bool ZQLessonRecordingOff = false;
