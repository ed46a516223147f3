#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TFieldsContainer;
class TKPX_ARQ_EXP_SEFIPMGR;

// "Consulta de arquivos exportados": the stored SEFIP exports, one row per file key, of the
// company typed in the export screen that opened it (every one when none was typed); the kinds
// stored by code shown by name. Its button opens the re-write of stored files.
class TfrConsultaArquivosExportadadosSefip : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaArquivosExportadadosSefip(TComponent* owner);

    TFieldsContainer* fcArquivos;
    TLabel* lbEmpresa;
    TSpeedButton* spExportacao;

    void SetListaObj(const TListaObj& lista) override;
    void spExportacaoClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    void grGrid_Padrao_VEKMostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const;
    void Lista();

    int empresa_ = 0;

    TKPX_ARQ_EXP_SEFIPMGR* arquivos_ = nullptr;
};

}  // namespace pm
