#pragma once

// An event INI file turned into the event's XML as the monitor builds it, and that XML
// validated against the official XSD of the layout in force (layout-S-1.3/xsd) with libxml2.
//
// The mapping: each section is a group of the event (its name without the occurrence
// digits); each key a child element of that group, in the order of the layout; a group's
// parents without fields of their own are made as the layout nests them; an occurrence is
// placed under the occurrence of its parent whose digits start its own ("[itensRemun0010011001]"
// under "[remunPerApur0010011]"). The action of a table event ("ModoLancamento") picks the
// "inclusao", "alteracao" or "exclusao" branch. A date "dd/mm/aaaa" becomes "aaaa-mm-dd", a
// number with decimals "1.234,56" becomes "1234.56"; an empty value writes no element (a
// required one then fails the schema). The event gets an Id and a placeholder signature of the
// right form: the monitor signs, the schema only wants the element.
#include "LayoutESocial.h"

#include <QMap>
#include <QXmlStreamWriter>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <memory>

namespace zuzaz::test {

struct NoXml {
    const ElementoLayout *el = nullptr;  // the layout group (null at the event's root)
    QString nome;
    QString sufixo;                      // the occurrence digits of its section
    int ordem = 0;                       // place among its siblings (layout order)
    int secao = 0;                       // order in the file
    QList<QPair<QString, QString>> campos;
    QList<int> ordemCampos;              // each field's place in the layout
    QList<std::shared_ptr<NoXml>> filhos;
};

class XsdESocial {
public:
    explicit XsdESocial(const QString &pasta)
        : m_layouts(pasta)
        , m_pasta(pasta)
    {
        const QDir d(pasta);
        for (const QString &n : d.entryList({QStringLiteral("S-*.txt")}, QDir::Files)) {
            LayoutEvento l;
            if (l.carrega(d.filePath(n)))
                m_tipos.insert(l.raiz, tiposDe(d.filePath(n)));
        }
    }
    ~XsdESocial()
    {
        for (auto &[raiz, s] : m_schemas)
            if (s)
                xmlSchemaFree(s);
    }
    XsdESocial(const XsdESocial &) = delete;
    XsdESocial &operator=(const XsdESocial &) = delete;

    // The XML of one event file; empty (and `erro` set) when the file is not an event.
    QByteArray xml(const QByteArray &ini, QString *erro = nullptr) const
    {
        const QList<SecaoIni> secoes = leIni(ini);
        if (secoes.isEmpty()) {
            if (erro)
                *erro = QStringLiteral("empty file");
            return {};
        }
        const LayoutEvento *lay = m_layouts.porRaiz(secoes.first().nome);
        if (!lay) {
            if (erro)
                *erro = QStringLiteral("[%1]: not an event of the layout").arg(secoes.first().nome);
            return {};
        }
        QString modo;
        for (const auto &[k, v] : secoes.first().chaves)
            if (k == QLatin1String("ModoLancamento"))
                modo = v;
        QString nrInsc;

        auto raiz = std::make_shared<NoXml>();
        raiz->nome = lay->raiz;
        // Written sections by group name, to place occurrences under their parents.
        QMultiHash<QString, std::shared_ptr<NoXml>> escritos;
        QSet<QString> gruposEscritos;
        for (qsizetype i = 1; i < secoes.size(); ++i)
            gruposEscritos << nomeGrupo(*lay, secoes[i].nome);

        for (qsizetype i = 1; i < secoes.size(); ++i) {
            const SecaoIni &s = secoes[i];
            const QString g = nomeGrupo(*lay, s.nome);
            const QString sufixo = s.nome.mid(g.size());
            const ElementoLayout *el = escolheGrupo(*lay, g, modo, gruposEscritos);
            if (!el) {
                // Unknown group: put it at the root, the schema names it.
                auto no = std::make_shared<NoXml>();
                no->nome = g;
                no->ordem = 1 << 20;
                no->secao = int(i);
                no->campos = s.chaves;
                for (qsizetype k = 0; k < s.chaves.size(); ++k)
                    no->ordemCampos << (1 << 20);
                raiz->filhos << no;
                continue;
            }
            // The chain of ancestors below the event's root.
            QList<const ElementoLayout *> cadeia;
            for (const ElementoLayout *a = el; a && a->pai != lay->raiz;) {
                a = grupoPai(*lay, *a, modo, gruposEscritos);
                if (a)
                    cadeia.prepend(a);
            }
            std::shared_ptr<NoXml> pai = raiz;
            for (const ElementoLayout *a : cadeia) {
                std::shared_ptr<NoXml> achado;
                if (gruposEscritos.contains(a->nome)) {
                    // The written occurrence whose digits start this one's.
                    for (const auto &c : escritos.values(a->nome))
                        if (sufixo.startsWith(c->sufixo) && (!achado || c->sufixo.size() > achado->sufixo.size()))
                            achado = c;
                }
                if (!achado)
                    for (const auto &c : pai->filhos)
                        if (c->el == a)
                            achado = c;
                if (!achado) {
                    achado = std::make_shared<NoXml>();
                    achado->el = a;
                    achado->nome = a->nome;
                    achado->ordem = indice(*lay, a);
                    achado->secao = int(i);
                    pai->filhos << achado;
                }
                pai = achado;
            }
            auto no = std::make_shared<NoXml>();
            no->el = el;
            no->nome = g;
            no->sufixo = sufixo;
            no->ordem = indice(*lay, el);
            no->secao = int(i);
            const QHash<QString, QPair<QString, int>> &tipos = m_tipos.value(lay->raiz);
            for (const auto &[k, v] : s.chaves) {
                if (v.isEmpty())
                    continue;
                if (g == QLatin1String("ideEmpregador") && k == QLatin1String("nrInsc"))
                    nrInsc = v;
                no->campos.append({k, converte(tipos.value(g + QLatin1Char('/') + k), v)});
            }
            for (const auto &c : no->campos)
                no->ordemCampos << indiceCampo(*lay, g, c.first);
            pai->filhos << no;
            escritos.insert(g, no);
        }

        QByteArray saida;
        QXmlStreamWriter w(&saida);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("eSocial"));
        w.writeDefaultNamespace(QStringLiteral("http://www.esocial.gov.br/schema/evt/%1/v_S_01_03_00").arg(lay->raiz));
        w.writeStartElement(lay->raiz);
        w.writeAttribute(QStringLiteral("Id"),
                         QStringLiteral("ID1") + nrInsc.left(14).rightJustified(14, QLatin1Char('0'))
                             + QStringLiteral("2026010100000000001"));
        escreve(w, *raiz, true);
        w.writeEndElement();
        const QString ds = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
        w.writeNamespace(ds, QStringLiteral("ds"));
        w.writeStartElement(ds, QStringLiteral("Signature"));
        w.writeStartElement(ds, QStringLiteral("SignedInfo"));
        w.writeEmptyElement(ds, QStringLiteral("CanonicalizationMethod"));
        w.writeAttribute(QStringLiteral("Algorithm"), QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
        w.writeEmptyElement(ds, QStringLiteral("SignatureMethod"));
        w.writeAttribute(QStringLiteral("Algorithm"), QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
        w.writeStartElement(ds, QStringLiteral("Reference"));
        w.writeAttribute(QStringLiteral("URI"), QString());
        w.writeEmptyElement(ds, QStringLiteral("DigestMethod"));
        w.writeAttribute(QStringLiteral("Algorithm"), QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256"));
        w.writeTextElement(ds, QStringLiteral("DigestValue"), QStringLiteral("AA=="));
        w.writeEndElement();
        w.writeEndElement();
        w.writeTextElement(ds, QStringLiteral("SignatureValue"), QStringLiteral("AA=="));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
        return saida;
    }

    // The schema's complaints about one event file, one line each; empty when it is valid.
    QStringList valida(const QByteArray &ini) const
    {
        QString erro;
        const QByteArray x = xml(ini, &erro);
        if (x.isEmpty())
            return {erro};
        const QList<SecaoIni> secoes = leIni(ini);
        xmlSchemaPtr schema = schemaDe(secoes.first().nome);
        if (!schema)
            return {QStringLiteral("no schema for %1").arg(secoes.first().nome)};
        QStringList erros;
        xmlDocPtr doc = xmlReadMemory(x.constData(), int(x.size()), "evento.xml", "UTF-8", XML_PARSE_NONET);
        if (!doc)
            return {QStringLiteral("XML not well formed")};
        xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(
            ctx,
            [](void *dados, xmlErrorPtr e) {
                static_cast<QStringList *>(dados)->append(QString::fromUtf8(e->message).trimmed());
            },
            &erros);
        const int r = xmlSchemaValidateDoc(ctx, doc);
        xmlSchemaFreeValidCtxt(ctx);
        xmlFreeDoc(doc);
        if (r != 0 && erros.isEmpty())
            erros << QStringLiteral("invalid (libxml2 %1)").arg(r);
        return erros;
    }

    const Layouts &layouts() const { return m_layouts; }

private:
    Layouts m_layouts;
    QString m_pasta;
    QHash<QString, QHash<QString, QPair<QString, int>>> m_tipos;  // raiz -> "grupo/campo" -> (tipo, decimais)
    mutable std::map<QString, xmlSchemaPtr> m_schemas;

    static QHash<QString, QPair<QString, int>> tiposDe(const QString &arquivo)
    {
        QHash<QString, QPair<QString, int>> r;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return r;
        const QStringList linhas = QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        auto valor = [](const QString &l) { return l.section(QLatin1Char(':'), 1).trimmed(); };
        QString nome, pai, tipo;
        for (const QString &l : linhas) {
            if (l.startsWith(QLatin1String("Nome:")))
                nome = valor(l), pai.clear(), tipo.clear();
            else if (l.startsWith(QLatin1String("Pai:")))
                pai = valor(l);
            else if (l.startsWith(QLatin1String("Tipo:")))
                tipo = valor(l);
            else if (l.startsWith(QLatin1String("Dec.:")) && !nome.isEmpty()) {
                bool ok = false;
                const int dec = valor(l).toInt(&ok);
                r.insert(pai + QLatin1Char('/') + nome, {tipo, ok ? dec : 0});
            }
        }
        return r;
    }

    static QString converte(const QPair<QString, int> &tipo, const QString &v)
    {
        static const QRegularExpression data(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
        if (tipo.first == QLatin1String("D")) {
            const auto m = data.match(v);
            if (m.hasMatch())
                return m.captured(3) + QLatin1Char('-') + m.captured(2) + QLatin1Char('-') + m.captured(1);
        }
        if (tipo.first == QLatin1String("N") && tipo.second > 0)
            return QString(v).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        return v;
    }

    static QString nomeGrupo(const LayoutEvento &lay, const QString &secao)
    {
        if (!lay.grupos(secao).isEmpty())
            return secao;
        static const QRegularExpression numeros(QStringLiteral("\\d+$"));
        return QString(secao).remove(numeros);
    }
    static int indice(const LayoutEvento &lay, const ElementoLayout *e)
    {
        return int(e - lay.elementos.constData());
    }
    static int indiceCampo(const LayoutEvento &lay, const QString &grupo, const QString &campo)
    {
        for (qsizetype i = 0; i < lay.elementos.size(); ++i)
            if (lay.elementos[i].campo() && lay.elementos[i].pai == grupo && lay.elementos[i].nome == campo)
                return int(i);
        return 1 << 20;
    }
    // Of the groups of one name, the one in the branch of the action, or whose parents are written.
    static const ElementoLayout *escolheGrupo(const LayoutEvento &lay, const QString &g, const QString &modo,
                                              const QSet<QString> &escritos)
    {
        const auto cands = lay.grupos(g);
        if (cands.size() <= 1)
            return cands.value(0);
        const ElementoLayout *melhor = cands.first();
        int melhorNota = -1;
        for (const ElementoLayout *c : cands) {
            int nota = 0;
            for (const ElementoLayout *a = c; a;) {
                const auto pais = lay.grupos(a->pai);
                a = pais.value(0);
                if (!a)
                    break;
                if (!modo.isEmpty() && a->nome == modo)
                    nota += 10;
                if (escritos.contains(a->nome))
                    nota += 1;
            }
            if (nota > melhorNota)
                melhor = c, melhorNota = nota;
        }
        return melhor;
    }
    static const ElementoLayout *grupoPai(const LayoutEvento &lay, const ElementoLayout &e, const QString &modo,
                                          const QSet<QString> &escritos)
    {
        return escolheGrupo(lay, e.pai, modo, escritos);
    }

    static void escreve(QXmlStreamWriter &w, NoXml &no, bool raiz)
    {
        if (!raiz)
            w.writeStartElement(no.nome);
        // Fields and groups in the layout's order (the schema's sequence), occurrences in the file's.
        struct Item {
            int ordem, secao;
            qsizetype campo;
            NoXml *grupo;
        };
        QList<Item> itens;
        for (qsizetype i = 0; i < no.campos.size(); ++i)
            itens.append({no.ordemCampos.value(i, 1 << 20), 0, i, nullptr});
        for (const auto &f : no.filhos)
            itens.append({f->ordem, f->secao, -1, f.get()});
        std::stable_sort(itens.begin(), itens.end(), [](const Item &a, const Item &b) {
            return a.ordem != b.ordem ? a.ordem < b.ordem : a.secao < b.secao;
        });
        for (const Item &it : itens) {
            if (it.grupo)
                escreve(w, *it.grupo, false);
            else
                w.writeTextElement(no.campos[it.campo].first, no.campos[it.campo].second);
        }
        if (!raiz)
            w.writeEndElement();
    }

    xmlSchemaPtr schemaDe(const QString &raiz) const
    {
        auto it = m_schemas.find(raiz);
        if (it != m_schemas.end())
            return it->second;
        const QByteArray caminho = QDir(m_pasta).filePath(QStringLiteral("xsd/%1.xsd").arg(raiz)).toLocal8Bit();
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(caminho.constData());
        xmlSchemaPtr s = p ? xmlSchemaParse(p) : nullptr;
        if (p)
            xmlSchemaFreeParserCtxt(p);
        m_schemas[raiz] = s;
        return s;
    }
};

} // namespace zuzaz::test
