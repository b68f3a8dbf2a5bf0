#pragma once

// The published eSocial layout of one event (layout-S-1.3/S-NNNN.txt, copied from the public layout
// repository) and the check of an event INI file against it: every section is a group of that event
// (the section name is the group name followed by its occurrence numbers), every key is a field of that
// group, the group's required fields are present and filled, a value a field lists its valid values for
// is one of them, and a group's nearest parent that carries fields of its own is written too.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringConverter>
#include <QStringList>

namespace zuzaz::test {

struct ElementoLayout {
    QString nome, pai, elem, ocorrencia;
    QStringList valores;  // the codes of "Valores válidos", empty when none are listed
    bool grupo() const { return elem == QLatin1String("G") || elem == QLatin1String("CG"); }
    bool campo() const { return elem == QLatin1String("E"); }
    bool obrigatorio() const { return ocorrencia.startsWith(QLatin1Char('1')); }
};

class LayoutEvento {
public:
    QString codigo;  // "S-1200"
    QString raiz;    // "evtRemun"
    QList<ElementoLayout> elementos;

    bool carrega(const QString &arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QStringList linhas = QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        if (linhas.isEmpty())
            return false;
        const QStringList cab = linhas.first().split(QStringLiteral(" - "));
        codigo = cab.value(0).trimmed();
        raiz = cab.value(1).trimmed();
        auto valor = [](const QString &l) { return l.section(QLatin1Char(':'), 1).trimmed(); };
        for (qsizetype i = 0; i + 2 < linhas.size(); ++i) {
            if (!linhas[i].startsWith(QLatin1String("Nome:")) || !linhas[i + 1].startsWith(QLatin1String("Pai:"))
                || !linhas[i + 2].startsWith(QLatin1String("Elem.:")))
                continue;
            ElementoLayout e;
            e.nome = valor(linhas[i]);
            e.pai = valor(linhas[i + 1]);
            e.elem = valor(linhas[i + 2]);
            qsizetype j = i + 3;
            for (; j < linhas.size() && !linhas[j].startsWith(QLatin1String("Nome:")); ++j) {
                if (linhas[j].startsWith(QStringLiteral("Ocorrência:")))
                    e.ocorrencia = valor(linhas[j]);
                if (linhas[j].startsWith(QStringLiteral("Valores válidos:"))) {
                    static const QRegularExpression codigoDesc(QStringLiteral("^(\\S+) - "));
                    for (++j; j < linhas.size() && !linhas[j].trimmed().isEmpty(); ++j) {
                        const QString l = linhas[j];
                        const auto m = codigoDesc.match(l);
                        if (m.hasMatch())
                            e.valores << m.captured(1);
                        else if (l.startsWith(QLatin1Char(' ')) && l.contains(QLatin1Char(',')))
                            for (const QString &v : l.split(QLatin1Char(',')))
                                e.valores << v.trimmed();
                        else if (l.startsWith(QStringLiteral("Validação")) || l.startsWith(QLatin1String("Regras de")))
                            break;
                        // else a heading inside the list ("Base de cálculo ...:")
                    }
                    --j;
                }
            }
            elementos << e;
            i = j - 1;
        }
        return !elementos.isEmpty();
    }

    QList<const ElementoLayout *> grupos(const QString &nome) const
    {
        QList<const ElementoLayout *> r;
        for (const auto &e : elementos)
            if (e.grupo() && e.nome == nome)
                r << &e;
        return r;
    }
    QList<const ElementoLayout *> filhos(const QString &pai, bool campos) const
    {
        QList<const ElementoLayout *> r;
        for (const auto &e : elementos)
            if (e.pai == pai && (campos ? e.campo() : e.grupo()))
                r << &e;
        return r;
    }
    bool temCampos(const QString &grupo) const { return !filhos(grupo, true).isEmpty(); }
    const ElementoLayout *grupo(const QString &nome, const QString &pai) const
    {
        for (const auto &e : elementos)
            if (e.grupo() && e.nome == nome && e.pai == pai)
                return &e;
        return nullptr;
    }
};

// An event INI as the monitor reads it: sections in order with their keys in order.
struct SecaoIni {
    QString nome;
    QList<QPair<QString, QString>> chaves;
};

inline QList<SecaoIni> leIni(const QByteArray &bytes)
{
    QStringDecoder dec("Windows-1252");
    const QString texto = dec.decode(bytes);
    QList<SecaoIni> r;
    for (QString l : texto.split(QStringLiteral("\r\n"))) {
        if (l.trimmed().isEmpty())
            continue;
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            r.append({l.mid(1, l.size() - 2), {}});
            continue;
        }
        if (r.isEmpty())
            r.append({QString(), {}});
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        r.last().chaves.append({igual < 0 ? l : l.left(igual), igual < 0 ? QString() : l.mid(igual + 1)});
    }
    return r;
}

// The golden event files of the folder, by name, with their bytes; the files of the
// writer's own conventions that are not events (the header and key conventions with
// made-up groups, and the header alone before any action was chosen) are left out.
inline QList<QPair<QString, QByteArray>> arquivosDeEvento(const QString &pasta)
{
    static const QStringList naoSaoEventos = {QStringLiteral("S1010_cabecalho.INI"), QStringLiteral("S1005_sem_acao.INI")};
    QList<QPair<QString, QByteArray>> r;
    const QDir d(pasta);
    for (const QString &n : d.entryList({QStringLiteral("S*.INI")}, QDir::Files, QDir::Name)) {
        if (naoSaoEventos.contains(n))
            continue;
        QFile f(d.filePath(n));
        r.append({n, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()});
    }
    return r;
}

// The layouts of every event, read once from the folder.
class Layouts {
public:
    explicit Layouts(const QString &pasta)
    {
        const QDir d(pasta);
        for (const QString &n : d.entryList({QStringLiteral("S-*.txt")}, QDir::Files)) {
            LayoutEvento l;
            if (l.carrega(d.filePath(n)))
                m_porRaiz.insert(l.raiz, l);
        }
    }
    int quantos() const { return int(m_porRaiz.size()); }
    const LayoutEvento *porRaiz(const QString &raiz) const
    {
        auto it = m_porRaiz.constFind(raiz);
        return it == m_porRaiz.cend() ? nullptr : &*it;
    }

    // The faults of one event file, one line each; empty when the file follows the layout.
    QStringList confere(const QByteArray &bytes) const
    {
        QStringList erros;
        const QList<SecaoIni> secoes = leIni(bytes);
        if (secoes.isEmpty())
            return {QStringLiteral("empty file")};
        const LayoutEvento *lay = porRaiz(secoes.first().nome);
        if (!lay)
            return {QStringLiteral("[%1]: not an event of the layout").arg(secoes.first().nome)};
        for (const auto &[k, v] : secoes.first().chaves)
            if (k != QLatin1String("Sequencial") && k != QLatin1String("ModoLancamento"))
                erros << QStringLiteral("[%1] %2: not a key of the event section").arg(secoes.first().nome, k);

        // A section written twice is read once by the monitor: the second is lost.
        QSet<QString> vistas;
        for (const SecaoIni &s : secoes) {
            if (vistas.contains(s.nome))
                erros << QStringLiteral("[%1]: section written twice").arg(s.nome);
            vistas << s.nome;
        }
        // Group name of each section: the name without its occurrence numbers.
        QSet<QString> escritos{lay->raiz};
        QList<QString> nomesGrupo;
        for (qsizetype i = 1; i < secoes.size(); ++i) {
            QString g = secoes[i].nome;
            if (lay->grupos(g).isEmpty()) {
                static const QRegularExpression numeros(QStringLiteral("\\d+$"));
                g.remove(numeros);
            }
            nomesGrupo << g;
            escritos << g;
        }
        for (qsizetype i = 1; i < secoes.size(); ++i) {
            const SecaoIni &s = secoes[i];
            const QString &g = nomesGrupo[i - 1];
            const auto candidatos = lay->grupos(g);
            if (candidatos.isEmpty()) {
                erros << QStringLiteral("[%1]: no group %2 in %3").arg(s.nome, g, lay->codigo);
                continue;
            }
            // A group name may occur under more than one parent: the section must fit one of them.
            QStringList melhor;
            bool achou = false;
            for (const ElementoLayout *cand : candidatos) {
                QStringList e;
                QHash<QString, const ElementoLayout *> porNome;
                for (const ElementoLayout *c : lay->filhos(g, true))
                    porNome.insert(c->nome, c);
                QSet<QString> presentes;
                for (const auto &[k, v] : s.chaves) {
                    presentes << k;
                    const ElementoLayout *c = porNome.value(k);
                    if (!c) {
                        e << QStringLiteral("[%1] %2: not a field of %3").arg(s.nome, k, g);
                        continue;
                    }
                    if (!c->valores.isEmpty() && !v.isEmpty() && !c->valores.contains(v))
                        e << QStringLiteral("[%1] %2=%3: not one of %4").arg(s.nome, k, v, c->valores.join(QLatin1Char(',')));
                    if (c->obrigatorio() && v.isEmpty())
                        e << QStringLiteral("[%1] %2: required, written empty").arg(s.nome, k);
                }
                // A period is a month "AAAA-MM", or the year alone for the annual apuration
                // (the 13th salary, indApuracao 2).
                QString indApuracao;
                for (const auto &[k, v] : s.chaves)
                    if (k == QLatin1String("indApuracao"))
                        indApuracao = v;
                for (const auto &[k, v] : s.chaves) {
                    if (k != QLatin1String("perApur") && k != QLatin1String("perRef"))
                        continue;
                    static const QRegularExpression mes(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
                    static const QRegularExpression ano(QStringLiteral("^\\d{4}$"));
                    const bool ehMes = mes.match(v).hasMatch(), ehAno = ano.match(v).hasMatch();
                    if ((!ehMes && !ehAno) || (indApuracao == QLatin1String("1") && !ehMes)
                        || (indApuracao == QLatin1String("2") && !ehAno))
                        e << QStringLiteral("[%1] %2=%3: not a period of indApuracao %4").arg(s.nome, k, v, indApuracao);
                }
                for (const ElementoLayout *c : porNome)
                    if (c->obrigatorio() && !presentes.contains(c->nome))
                        e << QStringLiteral("[%1] %2: required field missing").arg(s.nome, c->nome);
                // The nearest ancestor with fields of its own must be written (or be the event).
                QString pai = cand->pai;
                const ElementoLayout *paiEl = nullptr;
                while (!pai.isEmpty() && pai != lay->raiz && !lay->temCampos(pai)) {
                    paiEl = nullptr;
                    for (const auto &x : lay->elementos)
                        if (x.grupo() && x.nome == pai)
                            paiEl = &x;
                    if (!paiEl)
                        break;
                    pai = paiEl->pai;
                }
                if (!pai.isEmpty() && !escritos.contains(pai))
                    e << QStringLiteral("[%1]: its parent group %2 is not written").arg(s.nome, pai);
                if (e.isEmpty()) {
                    achou = true;
                    break;
                }
                if (melhor.isEmpty() || e.size() < melhor.size())
                    melhor = e;
            }
            if (!achou)
                erros << melhor;
        }
        return erros;
    }

private:
    QMap<QString, LayoutEvento> m_porRaiz;
};

} // namespace zuzaz::test
