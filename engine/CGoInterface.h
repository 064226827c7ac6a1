// Base of the engine facade: the operations every engine front offers.
#pragma once

namespace vantor {

class CGoInterface {
public:
    virtual ~CGoInterface() = default;
    virtual void Initialize() = 0;
    virtual int NewGame(int size) = 0;
    virtual int Play(int point, int colour) = 0;
    virtual void TakeBack() = 0;
    virtual void RemoveStone(int point) = 0;
};

} // namespace vantor
