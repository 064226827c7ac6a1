/*
 * Keeps the updater to one window per mutex name: a later launch asks the running instance to
 * raise its window, then exits with 0.
 */
#include "platform/instance/InstanceCaller.h"
#include "platform/instance/InstanceListener.h"
#include "platform/mutex/NamedMutex.h"
#include "updater/CZQGoUpdtForm.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    platform::NamedMutex mutex(QString::fromLatin1(TZQGoUpdtForm::MutexName));
    // A failed mutex counts as free; the lock is held until the process ends.
    if (mutex.tryLock() == platform::NamedMutex::WaitResult::TimedOut) {
        platform::InstanceCaller::requestRaise(mutex.name());
        return 0;
    }
    QApplication app(argc, argv);
    TZQGoUpdtForm form(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    // The form can already be ended once constructed; then nothing is shown and no event loop
    // starts.
    if (form.is_Ended())
        return 0;
    platform::InstanceListener listener;
    // The captured reference stays valid because listener, declared after form, is destroyed
    // first.
    listener.onRaise = [&form] {
        form.showNormal();
        form.raise();
        form.activateWindow();
    };
    listener.listen(mutex.name());
    form.show();
    return QApplication::exec();
}
