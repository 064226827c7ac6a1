// The steps of a broadcast viewer for the second client's script, written
// with the two-client broadcast test and run by the second client's role.
#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>
#include <map>

class TMainForm;

// 0 wait, 1 done, 2 failed.
using BocViewerStep = std::function<int(TMainForm& form, const QJsonObject& step,
                                        QJsonObject& saw,
                                        const std::function<bool(const QString&)>& signalled)>;

const std::map<QString, BocViewerStep>& boc_ViewerSteps();
