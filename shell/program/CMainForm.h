#pragma once

#include "controls/CZQForm.h"

// Stand-in for the client's main window until the real one exists: the skinned
// base form with the main window's class name and nothing in it.
class TMainForm : public TZQForm {
public:
    explicit TMainForm(QWidget* parent = nullptr);
};
