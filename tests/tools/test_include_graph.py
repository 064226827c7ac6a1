#!/usr/bin/env python3
"""The include checker on small source trees: what it must report and what not."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import include_graph  # noqa: E402


class IncludeGraphTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        for path, includes in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.writelines('#include "%s"\n' % name for name in includes)
                out.write("#include <QtCore/QString>\n")
        return root

    def test_a_clean_tree_gives_nothing(self):
        root = self.tree({
            "client/CMainForm.h": ["client/CZQFramesInterface.h"],
            "client/CMainForm.cpp": ["client/CMainForm.h", "client/CFrameHall.h"],
            "client/CZQFramesInterface.h": ["protocol/CZQCodec.h"],
            "client/CFrameHall.h": [],
            "client/CFrameHall.cpp": ["CFrameHall.h", "client/CZQFramesInterface.h"],
            "protocol/CZQCodec.h": [],
            "go/CZQGoStone.h": [],
            "go/rooms/CFrameRoom.cpp": ["go/CZQGoStone.h", "client/CMainForm.h"],
        })
        self.assertEqual(include_graph.problems(root), [])

    def test_module_circles_count_split_sources_and_relative_includes(self):
        root = self.tree({
            "client/CMainForm.h": [],
            "client/CMainForm.cpp": ["client/CMainForm.h"],
            # Part of CMainForm: no header of its own.
            "client/CMainFormHall.cpp": ["client/CMainForm.h", "client/CFrameHall.h"],
            "client/CFrameHall.h": [],
            "client/CFrameHall.cpp": ["CMainForm.h"],
            "shell/CZQDraw.h": [],
            "shell/CZQDraw.cpp": ["controls/CZQButton.h"],
            "controls/CZQButton.h": [],
            "controls/CZQButton.cpp": ["../shell/CZQDraw.h"],
        })
        lines = include_graph.problems(root)
        self.assertIn("circle: client/CFrameHall <-> client/CMainForm", lines)
        self.assertIn("circle: controls/CZQButton <-> shell/CZQDraw", lines)
        self.assertIn("folder circle: controls <-> shell", lines)

    def test_folder_circles_between_subfolders(self):
        root = self.tree({
            "chess/play/CFramePlay.h": ["chess/lessons/CZQLessonKit.h"],
            "chess/lessons/CZQLessonKit.h": [],
            "chess/lessons/CFrameLesson.h": ["chess/play/CFramePlay.h"],
        })
        self.assertEqual(include_graph.problems(root), [
            "upward include: chess/play/CFramePlay.h (chess play) -> "
            "chess/lessons/CZQLessonKit.h (chess lessons)",
            "folder circle: chess/lessons <-> chess/play",
        ])

    def test_upward_includes_and_the_apart_layers(self):
        root = self.tree({
            "client/CZQRoomInterface.h": ["go/CZQGoBoardPaintBox.h", "go/CZQGoStone.h"],
            "go/CZQGoBoardPaintBox.h": [],
            "go/CZQGoStone.h": [],
            "platform/socket/Socket.h": ["protocol/CZQCodec.h"],
            "protocol/CZQCodec.h": [],
            "updater/CZQUpdate.cpp": ["client/CZQRoomInterface.h", "protocol/CZQCodec.h"],
            "dlgfrms/CDialogFaces.cpp": ["client/CZQRoomInterface.h"],
        })
        self.assertEqual(sorted(include_graph.problems(root)), [
            "apart include: updater/CZQUpdate.cpp (updater) -> client/CZQRoomInterface.h (client)",
            "upward include: client/CZQRoomInterface.h (client) -> "
            "go/CZQGoBoardPaintBox.h (go boards and play room)",
            "upward include: dlgfrms/CDialogFaces.cpp (dialogs) -> client/CZQRoomInterface.h (client)",
            "upward include: platform/socket/Socket.h (platform) -> protocol/CZQCodec.h (protocol)",
        ])

    def test_the_games_never_include_each_other(self):
        root = self.tree({
            "go/CZQGoStone.h": [],
            "chess/CZQCCBoard.h": [],
            "chess/CFrameChessBoard.h": [],
            "chess/play/CFramePlay.cpp": ["go/CZQGoStone.h", "rooms/board/CZQPaintBox.h"],
            "go/lessons/CFrameLesson.cpp": ["chess/CZQCCBoard.h"],
            "rooms/board/CZQPaintBox.h": ["chess/CFrameChessBoard.h"],
        })
        self.assertEqual(sorted(include_graph.problems(root)), [
            "game include: chess/play/CFramePlay.cpp (chess play) -> "
            "go/CZQGoStone.h (game model)",
            "game include: go/lessons/CFrameLesson.cpp (go lessons) -> "
            "chess/CZQCCBoard.h (game model)",
            "upward include: rooms/board/CZQPaintBox.h (shared room parts) -> "
            "chess/CFrameChessBoard.h (chess boards)",
        ])


if __name__ == "__main__":
    unittest.main()
