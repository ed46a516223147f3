#include "calc/general/TDescritorProvisao.h"

#include "platform/paycontrols/provisao/TCalculo_Provisao13.h"
#include "platform/paycontrols/provisao/TCalculo_ProvisaoFerias.h"
#include "platform/paycontrols/verbas/TProvisao13MGR.h"
#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"

namespace pm {

const TDescritorProvisao& DescritorProvisao13() {
    static const TDescritorProvisao d{
        "TfrProcessoProvisao13Salario",
        "uProcessoProvisao13Salario",
        "Processo de apuração das provisões de 13º salário",
        "frProcessoProvisao13Salario",
        "TfrConsultaProvisao13",
        "TfrRelatorioProvisao13",
        "Relatório de provisão de 13º salário",
        "Inconsistencias",
        "Aguarde! gerando provisão de 13º salário",
        "Este colaborador possui contrato intermitente e por isso não possui apuração da provisão de 13º salário",
        "Este colaborador possui contrato ^Verde e ^Amarelo e por isso não possui apuração da provisão de 13º salário!",
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TCalculo> {
            return TCalculo_Provisao13::Create(db, owner, "dmFolhaEmpresaConsulta", "tbProvisao13", "KPX_EMP_TCOLCON");
        },
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> {
            return TProvisao13MGR::CreateMgr(db, owner);
        }};
    return d;
}

const TDescritorProvisao& DescritorProvisaoFerias() {
    static const TDescritorProvisao d{
        "TfrProcessoProvisaoFerias",
        "uProcessoProvisaoFerias",
        "Processo de apuração das provisões de férias",
        "frProcessoProvisaoFerias",
        "TfrConsultaProvisaoFerias",
        "TfrRelatorioProvisaoFerias",
        "Relatório de provisão de férias",
        "Verificar diferenças na provisão",
        "Aguarde gerando provisão!",
        "Este colaborador possui contrato intermitente e por isso não possui apuração da provisão de férias!",
        "Este colaborador possui contrato ^Verde e ^Amarelo e por isso não possui apuração da provisão de férias!",
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TCalculo> {
            return std::make_unique<TCalculo_ProvisaoFerias>(db, owner, "dmFolhaEmpresaConsulta", "tbProvisaoFerias",
                                                             "KPX_EMP_TCOLCON");
        },
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> {
            return TProvisaoFeriasMGR::CreateMgr(db, owner);
        }};
    return d;
}

}  // namespace pm
