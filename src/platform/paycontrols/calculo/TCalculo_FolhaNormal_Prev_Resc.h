#pragma once
#include <memory>

#include "platform/core/Error.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/calculo/TLeitorFolhaMes.h"

namespace pm {

// The termination preview: the normal payroll of the month of the employee's preview
// termination (KPX_EMP_TRESCISAO_PREVIA) by the same rules as a real termination, the contract
// ending on the preview's date, stored only in KPXF_EMP_TFOLHANORMAL_PREV_RESC and
// KPXF_EMP_TVERBAFN_PREV_RESC (with its detail lines). The real payroll and termination are not
// touched.
class TCalculo_FolhaNormal_Prev_Resc : public TCalculo_FolhaNormal {
public:
    TCalculo_FolhaNormal_Prev_Resc(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                                   std::string_view tabela, int flag1, int flag2)
        : TCalculo_FolhaNormal(db, owner, dataModule, dataSet, tabela, flag1, flag2) {
        previaRescisao_ = true;
    }
    static std::unique_ptr<TCalculo_FolhaNormal_Prev_Resc> Create(DbContext& db, TComponent* owner,
                                                                  std::string_view dataModule, std::string_view dataSet,
                                                                  std::string_view tabela, int flag1, int flag2) {
        return std::make_unique<TCalculo_FolhaNormal_Prev_Resc>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The employee's next calculation takes this preview termination, not yet stored (the run
    // stores it with the calculation), instead of reading his.
    void InformaPrevia(int empresa, int colaborador, const TLeitorFolhaMes::TPreviaInformada& previa) {
        TLeitorFolhaMes* leitor = Leitor();
        if (leitor == nullptr) throw Error("InformaPrevia: nenhuma seleção de colaboradores aberta");
        leitor->InformaPrevia(empresa, colaborador, previa);
    }
};

}  // namespace pm
