/*
 * Builds the Go watching room and leaves its behaviour to the template.
 */
#include "go/rooms/CFmGOQVGmLKOnRm.h"

#include "client/CMainForm.h"
#include "go/rooms/CZQGoQVGmLkOnMng.h"

TFmGOQVGmLKOnRm::TFmGOQVGmLKOnRm(TMainForm& main) : TFmGoQVRoom(main, GameGo) {
    setObjectName(QStringLiteral("TFmGOQVGmLKOnRm"));
}
