/*
 * Builds the main window for the program folder, ties the Go texts to its dictionary and installs
 * its room makers, all in the factory that main passes to run_Program.
 */
#include "client/CMainForm.h"
#include "go/GoLangText.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoStartUp.h"
#include "shell/program/ZQProgramRooms.h"

namespace {

std::unique_ptr<TMainForm> crt_MainForm() {
    std::unique_ptr<TMainForm> form = TMainForm::create_MainForm(TZQGoStartUp::get_ProgramFolder());
    if (!form)
        return form;
    // The Go records' and rules' texts come from the window's dictionary.
    gotext::set_Lookup([](const QString& key) {
        // Asked anew for each text; without a window or dictionary the text is empty.
        const TMainForm* window = TMainForm::instance();
        return window && window->LANG_DIC ? window->LANG_DIC->get_TextByKey(key) : QString();
    });
    set_ProgramRooms(*form);
    return form;
}

} // namespace

int main(int argc, char** argv) {
    return TZQGoStartUp::run_Program(argc, argv, crt_MainForm);
}
