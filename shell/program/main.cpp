#include "shell/CZQGoStartUp.h"
#include "shell/program/CMainForm.h"

int main(int argc, char** argv) {
    return TZQGoStartUp::run_Program(argc, argv, [] { return std::make_unique<TMainForm>(); });
}
