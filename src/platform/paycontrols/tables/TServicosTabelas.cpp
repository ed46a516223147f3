/*
 * Fetches the statutory tables over HTTPS, one document per kind. Https builds six services around
 * one shared client; each Busca gets its document, has LeTabelasJson read it and keeps the
 * competences asked for. Bad statuses and malformed documents come back in `erro`, not as
 * exceptions.
 */
#include "platform/paycontrols/tables/TServicosTabelas.h"

#include <nlohmann/json.hpp>

#include "platform/paycontrols/tables/TabelasJson.h"
#include "platform/veklink/THttpsClient.h"

namespace pm {

namespace {

template <class Tabela>
class TServicoTabelasHttps : public IServicoTabelas<Tabela> {
public:
    TServicoTabelasHttps(std::shared_ptr<THttpsClient> cliente, std::string url)
        : cliente_(std::move(cliente)), url_(std::move(url)) {}

    // Both ends of the range are included. The whole document is fetched and read first, so a
    // malformed competence outside the range also fails the call.
    TRespostaTabelas<Tabela> Busca(int de, int ate) override {
        if (url_.empty())
            throw Error("o endereço das tabelas não está configurado (\"tables.url\" no arquivo de configuração)");
        const std::string documento = url_ + "/" + NomeDocumentoTabelas<Tabela>() + ".json";
        const HttpsResponse resposta = cliente_->Get(documento, {{"Accept", "application/json"}});
        TRespostaTabelas<Tabela> saida;
        // Messages show the address as UrlSemSegredos returns it; the request uses the full one.
        const std::string onde = UrlSemSegredos(documento);
        if (resposta.status != 200) {
            saida.erro = "o serviço de tabelas respondeu " + std::to_string(resposta.status) + " para " + onde;
            // Parsing without exceptions yields a discarded value for a body that is not JSON;
            // is_object is then false and the message keeps just the status.
            const auto corpo = nlohmann::json::parse(resposta.body, nullptr, false);
            if (corpo.is_object() && corpo.contains("erro") && corpo["erro"].is_string())
                saida.erro += ": " + corpo["erro"].get<std::string>();
            return saida;
        }
        try {
            for (Tabela& t : LeTabelasJson<Tabela>(resposta.body))
                if (t.referencia >= de && t.referencia <= ate) saida.tabelas.push_back(std::move(t));
        } catch (const ETabelasJson& e) {
            saida.erro = "documento inválido em " + onde + ": " + e.what();
            saida.tabelas.clear();
        }
        return saida;
    }

private:
    std::shared_ptr<THttpsClient> cliente_;
    std::string url_;
};

}  // namespace

// Trailing slashes go because Busca adds its own: "folha//" becomes "folha", then
// "folha/inss.json". An empty address passes here and throws at the first Busca.
TServicosTabelas TServicosTabelas::Https(std::string url, HttpsOptions options) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    auto cliente = std::make_shared<THttpsClient>(std::move(options));
    return {std::make_shared<TServicoTabelasHttps<TTabelaCargaINSS>>(cliente, url),
            std::make_shared<TServicoTabelasHttps<TTabelaCargaIR>>(cliente, url),
            std::make_shared<TServicoTabelasHttps<TTabelaCargaIRRedutor>>(cliente, url),
            std::make_shared<TServicoTabelasHttps<TTabelaCargaSF>>(cliente, url),
            std::make_shared<TServicoTabelasHttps<TTabelaCargaSalarioMinimo>>(cliente, url),
            std::make_shared<TServicoTabelasHttps<TTabelaCargaSelic>>(cliente, url)};
}

}  // namespace pm
