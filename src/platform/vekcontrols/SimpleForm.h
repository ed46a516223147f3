#pragma once
#include "platform/ui/Form.h"
#include "platform/vekcontrols/ObjectList.h"

namespace pm {

class THostContext;

// The root of the module's screens. The loader hands it the object list it was opened with
// (SetListaObj, before it is shown); each screen reads the positions it defines, calling this
// step first. A screen closed by a person is freed.
class TfrSimples_VEK : public TForm {
public:
    explicit TfrSimples_VEK(TComponent* owner);

    virtual void SetListaObj(const TListaObj& lista);
    const TListaObj& ListaObj() const { return lista_; }
    THostContext& Host() const;

protected:
    void FormClose(TCloseAction& action) override;

private:
    TListaObj lista_;
};

}  // namespace pm
