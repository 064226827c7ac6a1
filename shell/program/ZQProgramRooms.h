// The room makers and game beans the client program hands its main window,
// one per room kind of the three games.
#pragma once

class TMainForm;

void set_ProgramRooms(TMainForm& form);
