#include "calc/individual/TfrPassoAPassoRRA.h"

#include "platform/ui/TMemo.h"

namespace pm {

TfrPassoAPassoRRA::TfrPassoAPassoRRA(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Passo a passo do cálculo de RRA");
    mmPassos = Add<TMemo>("mmPassos");
    mmPassos->SetReadOnly(true);
    for (const char* linha : {
             "Rendimentos recebidos acumuladamente (RRA): valores de competências de anos anteriores pagos agora.",
             "",
             "1. Cadastre o acordo/convenção coletiva (dissídio) em \"Cadastro de acordos/convenções coletivas (ADC)\": "
             "data do acordo, início e fim do efeito, tipo e data de pagamento e os dados do processo (tipo, número, "
             "descrição RRA, despesas judiciais e os advogados com os valores pagos).",
             "2. Em \"Cálculo de folha complementar individual\" escolha o motivo do acordo e informe o ADC: as "
             "competências e a data de pagamento vêm do cadastro.",
             "3. Confira em \"Informações adicionais\" o tipo e o número do processo e a descrição RRA.",
             "4. Entre na grade: cada competência é calculada com a sua tabela de INSS e o seu FGTS; o IRRF das "
             "competências de anos anteriores é calculado como RRA.",
             "5. Grave o cálculo. O S-1200 do mês do pagamento declara as competências do acordo (infoPerAnt) e os dados "
             "do RRA (infoRRA); o S-1210 do mês declara o pagamento.",
             "6. Confira o imposto em \"Impressões\" > \"Relatório conferência detalhada IRRF\".",
         })
        mmPassos->Lines().Add(linha);
}

}  // namespace pm
