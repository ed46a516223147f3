#include "calc/general/TDescritorProvisao.h"

#include "platform/paycontrols/provisao/TCalculo_Provisao13.h"
#include "platform/paycontrols/provisao/TCalculo_ProvisaoFerias.h"
#include "platform/paycontrols/provisao/TPreencheCombos.h"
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
        "Aguarde! Verificando diferença provisão de 13º salário",
        false,
        "TfrProcessoProvisao13Zerado",
        "Processo de provisão de 13°",
        "Liberado acesso para provisão de 13° zerada. Confirmado por senha pelo usuário: ",
        false,
        "Este colaborador possui contrato intermitente e por isso não possui apuração da provisão de 13º salário",
        "Este colaborador possui contrato ^Verde e ^Amarelo e por isso não possui apuração da provisão de 13º salário!",
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TCalculo> {
            return TCalculo_Provisao13::Create(db, owner, "dmFolhaEmpresaConsulta", "tbProvisao13", "KPX_EMP_TCOLCON");
        },
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> {
            return TProvisao13MGR::CreateMgr(db, owner);
        },
        {"TfrConsultaProvisao13",
         "uConsultaProvisao13",
         "Consulta provisões de 13º salário",
         "Consulta provisões de 13º salário ",
         "Consulta provisões de 13º salário da empresa ",
         "Consulta provisões de 13º salário do colaborador ",
         {{"BDCODEMP", "Código empresa"}, {"BDNOMEMP", "Nome da empresa"}, {"BDCODCENTRO", "Plano centro"},
          {"BDCODTPCC", "Cód. centro/tomador"}, {"BDNOMETOM", "Centro de custo/tomador"},
          {"BDCODCOL", "Código colaborador"}, {"BDNOMCOL", "Nome do colaborador"}, {"BDREFP13", "Competência"},
          {"BDLINHAP13", "Tipo"}, {"BDPROPP13", "Proporc."}, {"BDVLR13SALP13", "13º salário"}, {"BDFGTSP13", "FGTS"},
          {"BDINSSP13", "INSS"}, {"BDTERCFPASP13", "Terceiros/FPAS"}, {"BDCNAERATP13", "CNAE/RAT"},
          {"BDRATAPOP13", "RAT Aposent."}, {"BDPISP13", "PIS"}, {"BDTOTP13", "Total"}, {"BDSALBASEP13", "Salário base"},
          {"BDADICIONAISP13", "Adicionais"}, {"BDMEDIASP13", "Médias"}, {"BDOUTRASBASESP13", "Outras bases"},
          {"BDBASEFGTSP13", "Base FGTS"}, {"BDBASEINSSP13", "Base INSS"}, {"BDBASEPISP13", "Base PIS"},
          {"BDORDEMCCP13", "Código centro/tomador", false}, {"BDPLANOCC", "Plano centro de custo", false}},
         {"BDCODEMP", "BDCODCOL", "BDREFP13", "BDLINHAP13"},
         "BDLINHAP13",
         "BDREFP13",
         "BDTOTP13",
         "BDORDEMCCP13",
         "BDRESCISAOP13",
         "BDPORTOMADORP13",
         {5},
         {2, 3, 4},
         {4},
         {2, 3, 4, 15, 16, 17},
         20,
         {"BDSALBASEP13", "BDADICIONAISP13", "BDMEDIASP13", "BDOUTRASBASESP13", "BDBASEFGTSP13", "BDBASEINSSP13",
          "BDBASEPISP13", "BDPROPP13", "BDCODCENTRO", "BDCODTPCC"},
         "Você não tem permissão para gerar ou excluir lançamento contábil nesse período, verifique o bloqueio de lançamentos ou o encerramento de exercício (zeramento)!",
         &TPreencheCombos::GetDescTipoDadosProvisao13}};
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
        "Aguarde! Verificando diferença provisão de Férias",
        true,
        "TfrProcessoProvisaoFeriasZerado",
        "Processo de provisão de férias",
        "Liberado acesso para provisão de férias zerada. Confirmado por senha pelo usuário: ",
        true,
        "Este colaborador possui contrato intermitente e por isso não possui apuração da provisão de férias!",
        "Este colaborador possui contrato ^Verde e ^Amarelo e por isso não possui apuração da provisão de férias!",
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TCalculo> {
            return std::make_unique<TCalculo_ProvisaoFerias>(db, owner, "dmFolhaEmpresaConsulta", "tbProvisaoFerias",
                                                             "KPX_EMP_TCOLCON");
        },
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> {
            return TProvisaoFeriasMGR::CreateMgr(db, owner);
        },
        {"TfrConsultaProvisaoFerias",
         "uConsultaProvisaoFerias",
         "Consulta provisões de férias",
         "Consulta provisões de férias ",
         "Consulta provisões de férias da empresa ",
         "Consulta provisões de férias do colaborador ",
         {{"BDCODEMP", "Código Empresa"}, {"BDNOMEMP", "Nome da empresa"}, {"BDCODCENTRO", "Plano centro"},
          {"BDCODTPCC", "Cód.centro/tomador"}, {"BDNOMETOM", "Centro de custo/tomador"},
          {"BDCODCOL", "Código colaborador"}, {"BDNOMCOL", "Nome do colaborador"}, {"BDREFPFER", "Competência"},
          {"BDLINHAPFER", "Tipo"}, {"BDINIPERAQUISPFER", "Início per.aquis."}, {"BDDATAVENCPFER", "Data vencimento"},
          {"BDPRPFER", "Direito"}, {"BDSDPFER", "Saldo"}, {"BDFERIASPFER", "Férias"},
          {"BDUMTERCOPFER", "Abono de férias"}, {"BDFGTSPFER", "FGTS"}, {"BDINSSPFER", "INSS"},
          {"BDTERCFPASPFER", "Terceiros/FPAS"}, {"BDCNAERATPFER", "CNAE/RAT"}, {"BDRATAPOPFER", "RAT Aposent."},
          {"BDPISPFER", "PIS"}, {"BDTOTPFER", "Total"}, {"BDSALBASEPFER", "Salário base"},
          {"BDADICIONAISPFER", "Adicionais"}, {"BDMEDIASPFER", "Médias"}, {"BDOUTRASBASESPFER", "Outras bases"},
          {"BDORDEMCCPFER", "Código centro/tomador", false}, {"BDPLANOCC", "Plano centro de custo", false}},
         {"BDORDEMCCPFER"},
         "BDLINHAPFER",
         "BDREFPFER",
         "BDTOTPFER",
         "BDORDEMCCPFER",
         "BDRESCISAOPFER",
         "BDPORTOMADORPFER",
         {3},
         {2},
         {2},
         {2},
         15,
         {"BDSALBASEPFER", "BDADICIONAISPFER", "BDMEDIASPFER", "BDOUTRASBASESPFER", "BDBASEFGTSPFER", "BDBASEINSSPFER",
          "BDBASEPISPFER", "BDREFPFER", "BDINIPERAQUISPFER", "BDPRPFER", "BDSDPFER", "BDCODCENTRO", "BDCODTPCC"},
         "Você não tem permissão para gerar ou excluir lançamento contábil nesse período, verifique o bloqueio de lançamentos, ou o encerramento de exercício (zeramento)!",
         &TPreencheCombos::GetDescTipoDadosProvisaoFer}};
    return d;
}

}  // namespace pm
