#include "client/CMainForm.h"
#include "shell/CZQGoStartUp.h"
#include "shell/program/ZQProgramRooms.h"

namespace {

std::unique_ptr<TMainForm> crt_MainForm() {
    std::unique_ptr<TMainForm> form = TMainForm::create_MainForm(TZQGoStartUp::get_ProgramFolder());
    if (form)
        set_ProgramRooms(*form);
    return form;
}

} // namespace

int main(int argc, char** argv) {
    return TZQGoStartUp::run_Program(argc, argv, crt_MainForm);
}
