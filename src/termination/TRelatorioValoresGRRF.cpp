#include "termination/TRelatorioValoresGRRF.h"
#include "platform/report/ReportColumn.h"

#include "platform/dao/GetDataFGTSDigital.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

namespace pm {

TRelatorioValoresGRRF::TRelatorioValoresGRRF(DbContext& db, TRelatorioGRRF relatorio)
    : db_(db), relatorio_(relatorio), consulta_(db) {}

TRelatorioValoresGRRF::~TRelatorioValoresGRRF() = default;

bool TRelatorioValoresGRRF::Carrega(const TFiltrosReciboRescisao& filtros) {
    TFiltrosReciboRescisao f = filtros;
    f.previa = relatorio_ == TRelatorioGRRF::Previa;
    competencia_ = f.refFim;
    fgtsDigital_.clear();
    itens_.clear();
    dados_ = std::make_unique<report::ReportDataset>("frxDBDados");
    dados_->Load(consulta_.Select_RelatorioGRRFRescisoes(f));
    if (dados_->RowCount() == 0) return false;
    const DbRows itens = consulta_.Select_RelatorioGRRF(f);
    for (size_t i = 0; i < itens.rows.size(); ++i) {
        TItens& t = itens_[{itens.At(i, "BDCODEMP").AsInt32(), itens.At(i, "BDCODCOL").AsInt32()}];
        if (!t.percentual && !itens.At(i, "BDPERCFGTSCOL").IsNull()) t.percentual = itens.At(i, "BDPERCFGTSCOL").AsCurrency();
        const DbValue& c = itens.At(i, "BDCLAVER");
        const DbValue& v = itens.At(i, "BDVALVFN");
        t.verbas.push_back({c.IsNull() ? std::string() : c.AsString(), v.IsNull() ? Currency() : v.AsCurrency()});
    }
    return true;
}

bool TRelatorioValoresGRRF::GetFGTSDigital(int empresa) {
    if (auto achado = fgtsDigital_.find(empresa); achado != fgtsDigital_.end()) return achado->second;
    return fgtsDigital_[empresa] = NoFGTSDigital(GetDataFGTSDigital(db_, empresa), competencia_);
}

std::optional<DbValue> TRelatorioValoresGRRF::Valor(std::string_view nome) const {
    if (!dados_ || dados_->Eof()) return std::nullopt;
    const std::pair chave{dados_->Value("BDCODEMP").AsInt32(), dados_->Value("BDCODCOL").AsInt32()};
    const auto itens = itens_.find(chave);
    const auto base = [&] {
        if (itens == itens_.end()) return Currency();
        return BaseAvisoIndenizadoGRRF(itens->second.verbas, relatorio_, dados_->Value("BDBFGTSMESFN").AsCurrency(),
                                       dados_->Value("BDBFGTSMES13").AsCurrency());
    };
    if (nome == "BDBASEAVISOINDENIZADO") return DbValue(base());
    if (nome == "BDVALORAVISOINDENIZADO") {
        const Currency percentual = itens != itens_.end() && itens->second.percentual ? *itens->second.percentual : Currency();
        return DbValue(FGTSAvisoIndenizadoGRRF(base(), percentual));
    }
    if (nome == "BDTIPOAVISOPREVIO") {
        const DbValue& tipo = dados_->Value("BDAVPREPRES");
        return DbValue(std::string(tipo.IsNull() ? "" : getStrType(static_cast<TAvPResc>(tipo.AsInt32()))));
    }
    if (nome == "BDDATAAVISOPREVIO") {
        const DbValue& data = dados_->Value("BDDATAAVPREVIO");
        return DbValue(data.IsNull() ? std::string() : data.AsDate().ToString());
    }
    if (nome == "BDCALCFGTSMESANTERIOR") {
        const DbValue& mes = dados_->Value("BDCALCFGTSMESANT");
        return DbValue(!mes.IsNull() && mes.AsFlag());
    }
    if (nome == "BDFGTSDIGITAL" && relatorio_ == TRelatorioGRRF::Previa)
        return DbValue(const_cast<TRelatorioValoresGRRF*>(this)->GetFGTSDigital(chave.first));
    return std::nullopt;
}

void TRelatorioValoresGRRF::Monta(report::Report& r) {
    r.AddDataset(*dados_);
    r.master.dataset = "frxDBDados";
    r.SetValueProvider([this](std::string_view nome) { return Valor(nome); });
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 7, true}, texto{"DejaVu Sans", 7};
    const report::ReportColumn colunas[] = {
        {"Colaborador", 70, "[frxDBDados.BDCODCOL] - [frxDBDados.BDNOMCOL]", false},
        {"Rescisão", 18, "[FormatDate(frxDBDados.BDDATARESCISAO)]", false},
        {"Aviso prévio", 22, "[BDTIPOAVISOPREVIO]", false},
        {"Data do aviso", 18, "[BDDATAAVISOPREVIO]", false},
        {"FGTS mês anterior", 20, "[IIF(BDCALCFGTSMESANTERIOR, 'Sim', 'Não')]", false},
        {"Base aviso indenizado", 22, "[FormatNumber(BDBASEAVISOINDENIZADO, 2)]", true},
        {"FGTS aviso indenizado", 0, "[FormatNumber(BDVALORAVISOINDENIZADO, 2)]", true},
    };
    report::ReportGroup empresa;
    empresa.name = "Empresa";
    empresa.condition = "frxDBDados.BDCODEMP";
    empresa.repeatHeaderOnNewPage = true;
    empresa.header.height = 12;
    empresa.header.AddText(0, 0, largura, 5, "Empresa: [frxDBDados.BDCODEMP] - [frxDBDados.BDNOMEMP]",
                           report::ReportAlign::Left, {"DejaVu Sans", 9, true});
    report::ReportColumn::LayOut(colunas, largura, &empresa.header, 6.5, titulo, &r.master.band, texto);
    empresa.header.AddLine(0, 11.5, largura, 11.5);
    r.master.groups.push_back(std::move(empresa));
    r.master.band.height = 4.5;
}

}  // namespace pm
