#include "calc/general/GeraRegitrosExportacao.h"
#include "calc/general/TfrRelatorioProvisao13.h"
#include "calc/general/TfrRelatorioProvisaoFerias.h"
#include "platform/paycontrols/provisao/TPreencheCombos.h"
#include "platform/paycontrols/verbas/TProvisao13MGR.h"
#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"

namespace pm {

const TDescritorRelatorioProvisao& DescritorRelatorioProvisao13() {
    static const TDescritorRelatorioProvisao d{
        .classe = "TfrRelatorioProvisao13",
        .unidade = "uRelatorioProvisao13",
        .caption = "Relatório de provisão de 13º salário",
        .titulo = "Relatório de provisão de 13º salário ",
        .nomePdf = "Provisao13",
        .nomeExportacao = "_PROVISAO13SALARIO",
        .categoria = "RELATORIO PROVISAO 13",
        .modelo = "PROVISAO_13",
        .modeloTexto = "Provisão de 13º",
        .modeloExportacao = "PROVISAO_13_EXPORTACAO",
        .modeloExportacaoTexto = "Provisão de 13º Exportação",
        .apuracao = "TfrProcessoProvisao13Salario",
        .dicaApuracao = "Apuração da provisão de 13º salário",
        .notaVerdeAmarelo = ". Para as categorias eSocial 107 e 108 (Contrato de trabalho Verde e Amarelo) não é realizado a "
                            "apuração da provisão de 13º salário.",
        .notaIntermitente =
            ". Para a categoria eSocial 111 (Intermitente) não é realizado a apuração da provisão de 13º salário.",
        .naoBaixarAdiantamento = true,
        .janeiroSemSaldo = true,
        .linhaSaldo = 5,
        .colunaCompetencia = "BDREFP13",
        .colunaLinha = "BDLINHAP13",
        .colunaPeriodo = nullptr,
        .descricaoLinha = &TPreencheCombos::GetDescTipoDadosProvisao13,
        .manager = [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> {
            return TProvisao13MGR::CreateMgr(db, owner);
        },
        .exportacao = &DescritorExportacaoProvisao13,
        .resumo = {.sinais = {{6, 1}, {7, 1}, {8, 1}, {9, 1}, {19, 1}, {10, -1}, {11, -1}, {12, -1}},
                   .sufixos = {{8, "TRAN"}, {11, "TRAN"}, {9, "TRANEMP"}, {12, "TRANEMP"}, {19, "TRIB"}},
                   .medidas = {{"PROV13", "BDVLR13SALP13"}, {"PROV13FGTS", "BDFGTSP13"}, {"PROV13INSS", "BDINSSP13"},
                               {"PROV13TERC", "BDTERCFPASP13"}, {"PROV13RAT", "BDCNAERATP13"},
                               {"PROV13RATAPO", "BDRATAPOP13"}, {"PROV13PIS", "BDPISP13"}}},
        .colunas = {{"BDPROPP13", "Prop.", 12}, {"BDVLR13SALP13", "13º salário", 19}, {"BDFGTSP13", "FGTS", 17},
                    {"BDINSSP13", "INSS", 17}, {"BDTERCFPASP13", "Terceiros", 17}, {"BDCNAERATP13", "RAT", 16},
                    {"BDRATAPOP13", "RAT Apos.", 16}, {"BDPISP13", "PIS", 16}, {"BDTOTP13", "Total", 20}},
        .ordemNome = "BDCODEMP;BDNOMCOL;BDCODCOL",
        .ordemCodigo = "BDCODEMP;BDCODCOL",
        .ordemLinhasExportacao = "BDCODEMP;BDCODCOL;BDORDEM",
        .ligacaoLinhasExportacao = "BDCODEMP;BDCODCOL",
    };
    return d;
}

const TDescritorRelatorioProvisao& DescritorRelatorioProvisaoFerias() {
    static const TDescritorRelatorioProvisao d{
        .classe = "TfrRelatorioProvisaoFerias",
        .unidade = "uRelatorioProvisaoFerias",
        .caption = "Relatório de provisão de férias",
        .titulo = "Relatório de provisão de férias ",
        .nomePdf = "ProvisaoFerias",
        .nomeExportacao = "_PROVISAOFERIAS",
        .categoria = "RELATORIO PROVISAO FERIAS",
        .modelo = "PROVISAO_FERIAS",
        .modeloTexto = "Provisão de Férias",
        .modeloExportacao = "PROVISAO_FERIAS_EXPORTACAO",
        .modeloExportacaoTexto = "Provisão de Férias Exportação",
        .apuracao = "TfrProcessoProvisaoFerias",
        .dicaApuracao = "Apuração da provisão de férias",
        .notaVerdeAmarelo = ". Para as categorias eSocial 107 e 108 (Contrato de trabalho Verde e Amarelo) não é realizado a "
                            "apuração da provisão de férias.",
        .notaIntermitente = ". Para a categoria eSocial 111 (Intermitente) não é realizado a apuração da provisão de férias.",
        .naoBaixarAdiantamento = false,
        .janeiroSemSaldo = false,
        .linhaSaldo = 3,
        .colunaCompetencia = "BDREFPFER",
        .colunaLinha = "BDLINHAPFER",
        .colunaPeriodo = "BDINIPERAQUISPFER",
        .descricaoLinha = &TPreencheCombos::GetDescTipoDadosProvisaoFer,
        .manager = [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> {
            return TProvisaoFeriasMGR::CreateMgr(db, owner);
        },
        .exportacao = &DescritorExportacaoProvisaoFerias,
        .resumo = {.sinais = {{4, 1}, {5, 1}, {6, 1}, {7, 1}, {14, 1}, {8, -1}, {9, -1}, {10, -1}},
                   .sufixos = {{6, "TRAN"}, {9, "TRAN"}, {7, "TRANEMP"}, {10, "TRANEMP"}, {14, "TRIB"}},
                   .medidas = {{"PROVFER", "BDFERIASPFER"}, {"PROVFERUMT", "BDUMTERCOPFER"}, {"PROVFERFGTS", "BDFGTSPFER"},
                               {"PROVFERINSS", "BDINSSPFER"}, {"PROVFERTERC", "BDTERCFPASPFER"},
                               {"PROVFERRAT", "BDCNAERATPFER"}, {"PROVFERRATAPO", "BDRATAPOPFER"},
                               {"PROVFERPIS", "BDPISPFER"}}},
        .colunas = {{"BDFERIASPFER", "Férias", 16}, {"BDUMTERCOPFER", "1/3", 15}, {"BDFGTSPFER", "FGTS", 15},
                    {"BDINSSPFER", "INSS", 15}, {"BDTERCFPASPFER", "Terceiros", 15}, {"BDCNAERATPFER", "RAT", 14},
                    {"BDRATAPOPFER", "RAT Apos.", 16}, {"BDPISPFER", "PIS", 14}, {"BDTOTPFER", "Total", 16}},
        .ordemNome = "BDCODEMP;BDNOMCOL;BDREFPFER;BDREFPERAQUI;BDORDEMCCPFER;BDCODCOL",
        .ordemCodigo = "BDCODEMP;BDCODCOL;BDREFPFER;BDREFPERAQUI;BDORDEMCCPFER",
        .ordemLinhasExportacao = "BDCODEMP;BDCODCOL;BDREFPFER;BDREFPERAQUI;BDORDEMCCPFER;BDORDEM",
        .ligacaoLinhasExportacao = "BDCODEMP;BDCODCOL;BDREFPFER;BDREFPERAQUI;BDORDEMCCPFER",
    };
    return d;
}

}  // namespace pm
