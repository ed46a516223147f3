#pragma once
#include "platform/vekmodule/TAutoThreadPushPadrao.h"

namespace pm {

// The checking centre's task of the net payroll ("Relatório líquido da folha"): it drives the
// report unseen for one company, every employee, as a person would (company, employee 0, the
// payroll kind, the competence left so that the payment date follows), exports it as one PDF and
// publishes it when asked. A company without a saved default configuration of the report is
// refused: the default is what the centre prints for it. Values: "cod_empresa", "referencia"
// (YYYYMM), "cbTipoDeCalculo" (0 normal, 1 13th advance, 2 13th, 3 13th complement, 4 salary
// advance; a number), "diretorio_rel" (folder; the program's "TEMP/Tolve" by default) and
// "ckPublicaVekReport" ("TRUE": to the report portal too).
class TAutoThreadRelatorioLiquidoFolha : public TAutoThreadPushPadrao {
public:
    static constexpr const char* kSemConfiguracaoPadrao =
        "Não é possivel realizar o processo, pois não há configuração padrão salva para a emissão deste relatório! Ação: é "
        "necessário definir a configuração padrão para este relatório no ícone “Configuração padrão” disponível no menu: "
        "“Relatórios / Periódicos / Relação de cheques/líquido folha”. Após, selecione este processo e clique no ícone "
        "“Processar itens selecionados com erro” para atualizar este processo, para conferir as informações clique no ícone "
        "“Abrir tela correspondente do processo”.";

    explicit TAutoThreadRelatorioLiquidoFolha(TComponent* owner) : TAutoThreadPushPadrao(owner) {}
    bool DeveSincronizarThread() const override { return true; }
    void Execute() override;
    TParametrosExecucao DeclaraParametros() const override;
};

}  // namespace pm
