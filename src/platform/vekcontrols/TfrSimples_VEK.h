#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/veklink/THostContext.h"

namespace pm {

class TDAOFactory;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;

// The root of the module's screens. The loader hands it the object list it was opened with
// (SetListaObj, before it is shown); each screen reads the positions it defines, calling this
// step first. A screen closed by a person is freed.
//
// A screen keeps the table managers it creates with Possui: they are destroyed with the screen,
// last kept first, after its controls, fields containers and grids (which read them to the end)
// and while the host's database is still open; a manager with writes not committed rolls them
// back then.
class TfrSimples_VEK : public TForm {
public:
    explicit TfrSimples_VEK(TComponent* owner);
    ~TfrSimples_VEK() override;

    virtual void SetListaObj(const TListaObj& lista);
    const TListaObj& ListaObj() const { return lista_; }
    THostContext& Host() const;
    // The host's service the screen cannot work without (THostContext::Servico), the screen
    // named in the fault when the host has none.
    template <class T>
    T& Servico() const {
        return Host().Servico<T>(ClassName());
    }

protected:
    // Keeps the manager until the screen goes and gives it back, typed.
    template <class T>
    T* Possui(std::unique_ptr<T> gerenciador) {
        T* proprio = gerenciador.get();
        Guarda(std::move(gerenciador));
        return proprio;
    }

    void FormClose(TCloseAction& action) override;
    void FormCloseQuery(bool& canClose) override;
    // Whether the screen may close now (a question about work not saved); true by default.
    virtual bool PodeFecharForm() { return true; }
    // A company field its opener left empty starts on the company the person works in, when stored.
    void IniciaEmpresaDaSessao(TEdit_Codigo_Search_VEK& empresa) const;
    // A competence field its opener left empty starts on the competence chosen at login.
    void IniciaCompetenciaDaSessao(TEdit_Date_Padrao_VEK& competencia) const;
    // A control that opens the screen `classe` is offered only where the installation has that
    // screen: a person never meets "Esta função não está disponível nesta instalação.".
    void OfereceSeDisponivel(TControl& controle, std::string_view classe) const;

private:
    void Guarda(std::unique_ptr<TDAOFactory> gerenciador);

    TListaObj lista_;
    std::vector<std::unique_ptr<TDAOFactory>> gerenciadores_;
};

}  // namespace pm
