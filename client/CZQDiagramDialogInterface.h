#pragma once

// A record study dialog of any game that can share variation diagrams from
// the room it is bound to; the main window switches the sharing off and on
// as the own user's chat is forbidden and allowed.
class TZQDiagramDialogInterface {
public:
    virtual ~TZQDiagramDialogInterface() = default;

    virtual int get_DlgRoomNum() const = 0;
    virtual void set_CanSdDgm(bool cansd) = 0;
};
