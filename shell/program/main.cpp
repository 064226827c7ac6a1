#include "client/CMainForm.h"
#include "shell/CZQGoStartUp.h"

int main(int argc, char** argv) {
    return TZQGoStartUp::run_Program(
        argc, argv, [] { return TMainForm::create_MainForm(TZQGoStartUp::get_ProgramFolder()); });
}
