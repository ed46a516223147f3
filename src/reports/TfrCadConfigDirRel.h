#pragma once
#include <memory>

#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TEdit_Diretorio_Padrao_VEK;
class TKPXF_BASE_DIR_RELMGR;
class TLabel;

// "Configuração do diretório para geração por colaborador": the one folder of the installation
// into which the payroll mirror writes one PDF per employee. Saving asks that the folder exists
// and that the user may change (or, for the first time, include) this screen's record.
class TfrCadConfigDirRel : public TfrCadastro_Padrao_VEK {
public:
    static constexpr const char* kDiretorioInvalido = "Diretório inválido!";

    explicit TfrCadConfigDirRel(TComponent* owner);
    ~TfrCadConfigDirRel() override;

    TLabel* lbDiretorio;
    TEdit_Diretorio_Padrao_VEK* edDiretorio;

    void edDiretorioChange(TObject* sender);
    void spOKClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

private:
    std::unique_ptr<TKPXF_BASE_DIR_RELMGR> FDaoDirRel;
    bool carregando_ = false;
};

}  // namespace pm
