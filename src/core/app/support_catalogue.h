#pragma once
// Choosing a support type from the menus or toolbars, and reloading the
// current drawing through the frame.
#include <string_view>

#include "app/dispatch.h"
#include "app/session.h"

namespace korvath {

// Reopens the series of a catalogue name ("SHOE WITH LINE STOP") at the drawing
// last shown in it. The filter of the current support window is reset first,
// also for a name that is not in the catalogue, which changes nothing else.
void SelectSupportType(Session& session, SetupSteps& currentWindow, std::string_view name);

// Remembers the drawing as the active one, has the frame show it (or, with no
// frame, dispatches it into the current window), then saves its settings.
void ReloadSupport(Session& session, SetupSteps& currentWindow);

// Opens a drawing the search found as a choice from the lists opens one: the
// window's filter is reset, so that the whole series is listed with the
// drawing selected, and the drawing is reloaded through the frame (which puts
// it on top of the recent list). A number not in the catalogue changes nothing.
void OpenFoundDrawing(Session& session, SetupSteps& currentWindow, std::string_view drawingNumber);

}  // namespace korvath
