#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/staff/managers/TConfigVerbasMGR.h"
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_ListView_VEK.h"

namespace pm {

class TEdit_Codigo_Padrao;
class Transaction;

// The screens that keep the list of pay items of one key for eSocial (a rubrica configuration
// key, a domestic rubrica, a pay item's negative counterparts). Opened with [the key's code edit
// ...]; without a code they tell so and close. The list is changed in memory: "Seleção de verbas"
// (spConsulta, F9) adds pay items, spExcluir (Delete) removes the one selected after asking. OK
// stores it, when it differs from what is stored, in one transaction with its audit entry and
// whatever the screen makes go with it (GravaJunto): the key's rows replaced by the list's, in
// order. An unchanged list rewrites nothing, logs nothing and asks for nothing. The screen closes
// once the list is stored; a store that fails leaves the list as it was stored and the screen
// open with the list as edited.
class TfrListaVerbasESocial : public TfrProcesso_Padrao_ListView_VEK {
public:
    static constexpr const char* kSemCodigo = "Não existe código de rubrica informado!";

    TSpeedButton* spConsulta;
    TSpeedButton* spExcluir;

    void SetListaObj(const TListaObj& lista) override;
    int64_t Chave() const { return chave_; }
    TConfigVerbasMGR* Lista() const { return lista_; }

    // Runs the store and reads the list again from the database.
    bool ExecutaAlgumProcesso() override;

    void spConsultaClick(TObject* sender);
    void spExcluirClick(TObject* sender);

protected:
    TfrListaVerbasESocial(TComponent* owner, std::string caption);

    // The manager of the key's list (flag false), kept with Possui.
    virtual TConfigVerbasMGR* CriaLista() = 0;
    virtual std::vector<TListColumn> ColunasLista() const;
    // What the verba selection is opened with: [key edit, this screen, the list].
    virtual TListaObj ListaSelecao();
    // What lands with the list replaced, told the codes added or removed, in the transaction.
    virtual void GravaJunto(Transaction& /*t*/, const std::vector<int>& /*alterados*/) {}

    void Processo() override;
    void FimProcesso() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

    TEdit_Codigo_Padrao* EditChave() const { return edChave_.Get(); }

private:
    // The pay items of the list as shown, in order.
    std::vector<TVerbaConfig> VerbasDaLista() const;
    void SelecionouItem();

    TWeakRef<TEdit_Codigo_Padrao> edChave_;
    int64_t chave_ = 0;
    TConfigVerbasMGR* lista_ = nullptr;
    bool gravou_ = false;
};

}  // namespace pm
