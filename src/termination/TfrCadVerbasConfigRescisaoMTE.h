#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_ListView_VEK.h"

namespace pm {

class TEdit_Codigo_Padrao;
class TVerbasConfigRescisaoMTEMGR;

// "Configuração de verbas para recibo de rescisão ^TRCT": the pay items that feed one group of
// the termination receipt, as a list. Opened with [the group's key edit, ...]; without a key it
// tells so and closes. "Seleção de verbas" (spConsulta, F9 in the list) adds pay items, spExcluir
// (Ctrl+Delete, Delete in the list) removes the one selected after asking; nothing is stored
// before OK, which replaces the group's pay items by the list's, with the audit entry of those
// removed and of those in the list, in one transaction, and closes. A store that fails leaves the
// group's pay items as they were and the screen open with the list as edited.
class TfrCadVerbasConfigRescisaoMTE : public TfrProcesso_Padrao_ListView_VEK {
public:
    static constexpr const char* kSemChave = "Não existe código de chave informado!";

    explicit TfrCadVerbasConfigRescisaoMTE(TComponent* owner);

    TSpeedButton* spConsulta;
    TSpeedButton* spExcluir;

    void SetListaObj(const TListaObj& lista) override;
    int64_t FChaveConf() const { return chave_; }
    const std::vector<std::string>& FListaVerbasLog() const { return excluidas_; }

    bool ExecutaAlgumProcesso() override;

    void spConsultaClick(TObject* sender);
    void spExcluirClick(TObject* sender);

protected:
    void Processo() override;
    void FimProcesso() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    void AtualizaExcluir();

    TWeakRef<TEdit_Codigo_Padrao> edChave_;
    int64_t chave_ = 0;
    TVerbasConfigRescisaoMTEMGR* lista_ = nullptr;
    std::vector<std::string> excluidas_;  // the lines of the pay items removed since the screen opened
    bool gravou_ = false;
};

}  // namespace pm
