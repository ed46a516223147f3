/*
 * Cuts the items out of an XML text that arrives in blocks, without building a tree. Proximo looks
 * for each '<' in buffer_, asks FimDaMarcacao where that markup ends, and decides by the tag's
 * local name whether the container opens, an item starts or ends, or the container closes. Either
 * method may call Mais, which appends a block and can move the buffer, so places that must survive
 * it are kept as indices.
 */
#include "platform/vekbase/TFragmentosXml.h"

#include <fmt/format.h>

#include <cstring>

#include "platform/vekbase/EXmlError.h"

namespace pm {

namespace {

// The local name of the tag at `inicio` ('<' or "</"), and whether it closes itself.
struct FragmentoTag {
    std::string_view local;
    bool fechamento = false;  // "</x>"
    bool vazia = false;       // "<x/>"
};

FragmentoTag FragmentoLeTag(std::string_view marcacao) {
    FragmentoTag tag;
    size_t i = 1;
    if (marcacao.size() > 1 && marcacao[1] == '/') {
        tag.fechamento = true;
        i = 2;
    }
    // The name ends at a blank, '/' or '>', and then loses its prefix: "x:row" gives "row".
    size_t fim = i;
    while (fim < marcacao.size() && std::strchr(" \t\r\n/>", marcacao[fim]) == nullptr) ++fim;
    std::string_view nome = marcacao.substr(i, fim - i);
    if (const size_t doisPontos = nome.rfind(':'); doisPontos != std::string_view::npos) nome.remove_prefix(doisPontos + 1);
    tag.local = nome;
    // The markup is complete and ends in '>', so a '/' just before it makes the tag empty.
    tag.vazia = !tag.fechamento && marcacao.size() >= 2 && marcacao[marcacao.size() - 2] == '/';
    return tag;
}

}  // namespace

TFragmentosXml::TFragmentosXml(std::function<std::string_view()> proximoBloco, std::string recipiente, std::string item,
                               std::string origem)
    : proximoBloco_(std::move(proximoBloco)), recipiente_(std::move(recipiente)), item_(std::move(item)),
      origem_(std::move(origem)) {}

void TFragmentosXml::Recusa(std::string_view motivo) const {
    throw EXmlError(fmt::format("O XML {} foi recusado: {}.", origem_, motivo));
}

bool TFragmentosXml::Mais() {
    if (fim_) return false;
    const std::string_view bloco = proximoBloco_();
    // An empty block means the end for good; the source is not asked again.
    if (bloco.empty()) {
        fim_ = true;
        return false;
    }
    buffer_.append(bloco);
    return true;
}

size_t TFragmentosXml::FimDaMarcacao(size_t inicio) {
    // What kind of markup: enough bytes to tell a comment, a CDATA section or a declaration apart.
    while (buffer_.size() - inicio < 9 && Mais()) {
    }
    // Nine bytes are the length of "<![CDATA[" and "<!DOCTYPE", so a marker split between blocks
    // is still told apart. Fewer remain only at the end of the part.
    const std::string_view resto = std::string_view(buffer_).substr(inicio);
    std::string_view fecho;
    if (resto.starts_with("<!--")) {
        fecho = "-->";
    } else if (resto.starts_with("<![CDATA[")) {
        fecho = "]]>";
    } else if (resto.starts_with("<?")) {
        fecho = "?>";
    } else if (resto.starts_with("<!")) {
        Recusa(resto.size() >= 9 && resto.substr(0, 9) == "<!DOCTYPE"
                   ? "declarações de tipo de documento (DOCTYPE) não são aceitas"
                   : "declarações não são aceitas");
    }
    if (!fecho.empty()) {
        for (size_t de = inicio;;) {
            const size_t achado = buffer_.find(fecho, de);
            if (achado != std::string::npos) return achado + fecho.size();
            // Resumes where a closing mark could have begun: for "-->" the last two characters are
            // searched again, so "--" at the end of one block and ">" at the start of the next
            // still match.
            de = buffer_.size() >= fecho.size() ? buffer_.size() - fecho.size() + 1 : inicio;
            if (!Mais()) Recusa("o texto termina antes do fim de uma marcação");
        }
    }
    // A tag: its '>' outside the quotes of its attributes.
    char aspas = 0;
    for (size_t i = inicio + 1;; ++i) {
        while (i >= buffer_.size())
            if (!Mais()) Recusa("o texto termina antes do fim de uma marcação");
        const char c = buffer_[i];
        // While aspas is set only the same quote character counts, so the '>' in a="x>y" does not
        // end the tag.
        if (aspas != 0) {
            if (c == aspas) aspas = 0;
        } else if (c == '"' || c == '\'') {
            aspas = c;
        } else if (c == '>') {
            return i + 1;
        } else if (c == '<') {
            Recusa("uma marcação se abre dentro de outra");
        }
    }
}

std::optional<std::string_view> TFragmentosXml::Proximo() {
    if (fechado_) return std::nullopt;
    std::optional<size_t> inicioItem;
    for (;;) {
        // Between items only the markup not yet walked is kept, dropped a block at a time (not at
        // every item: that would move the block's bytes once per row).
        if (!inicioItem && posicao_ > 64 * 1024) {
            buffer_.erase(0, posicao_);
            posicao_ = 0;
        }
        const size_t menor = buffer_.find('<', posicao_);
        if (menor == std::string::npos) {
            // With no '<' left, text between items can go, but an open item's text must stay and
            // the search moves on past it.
            if (!inicioItem) {
                buffer_.clear();
                posicao_ = 0;
            } else {
                posicao_ = buffer_.size();
            }
            if (!Mais()) {
                // If the container never opened, the end is a normal one and AchouRecipiente stays
                // false.
                if (inicioItem || achou_) Recusa("o texto termina antes do fim do elemento " + (inicioItem ? item_ : recipiente_));
                fechado_ = true;
                return std::nullopt;
            }
            continue;
        }
        const size_t fim = FimDaMarcacao(menor);
        const std::string_view marcacao = std::string_view(buffer_).substr(menor, fim - menor);
        posicao_ = fim;
        // Skipped whole, so a tag written inside a comment or a CDATA section is not taken for a
        // real one.
        if (marcacao.starts_with("<!") || marcacao.starts_with("<?")) continue;
        const FragmentoTag tag = FragmentoLeTag(marcacao);
        if (raiz_.empty() && !tag.fechamento) raiz_ = tag.local;
        if (!achou_) {
            if (!tag.fechamento && tag.local == recipiente_) {
                achou_ = true;
                if (tag.vazia) {
                    fechado_ = true;
                    return std::nullopt;
                }
            }
            continue;
        }
        if (inicioItem) {
            // posicao_ is already past the item, so the next call resumes behind it; that call may
            // erase or move the buffer, which ends the life of this view.
            if (tag.fechamento && tag.local == item_) return std::string_view(buffer_).substr(*inicioItem, fim - *inicioItem);
            continue;
        }
        if (tag.fechamento && tag.local == recipiente_) {
            fechado_ = true;
            return std::nullopt;
        }
        if (!tag.fechamento && tag.local == item_) {
            if (tag.vazia) return std::string_view(buffer_).substr(menor, fim - menor);
            inicioItem = menor;
        }
    }
}

}  // namespace pm
