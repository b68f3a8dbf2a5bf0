#include "EventoS1200.h"

#include <algorithm>

#include "CamposEvento.h"
#include "EventoS1010.h"

#include "data/RotinasTexto.h"

#include <algorithm>

namespace zuzaz {

bool ehDecimo(const QString &mesAno)
{
    return mesAno.left(2) == QLatin1String("13");
}

QString perApurS1200(const QString &mesAno)
{
    if (ehDecimo(mesAno))
        return mesAno.mid(2, 4);
    return mesAno.mid(2, 4) + QLatin1Char('-') + mesAno.left(2);
}

void periodoS1200(const QString &mesAno, QDate &inicio, QDate &fim)
{
    bool okMes = false, okAno = false;
    const int mes = mesAno.left(2).toInt(&okMes);
    const int ano = mesAno.mid(2, 4).toInt(&okAno);
    inicio = fim = QDate();
    if (!okMes || !okAno || mesAno.size() != 6)
        return;
    if (mes == 13) {
        inicio = QDate(ano, 12, 1);
        fim = QDate(ano, 12, 31);
        return;
    }
    inicio = QDate(ano, mes, 1);
    if (inicio.isValid())
        fim = QDate(ano, mes, inicio.daysInMonth());
}

QString indicadorMV(Currency inssAqui, Currency inssOutro, Currency teto)
{
    if (inssAqui.isZero())
        return QStringLiteral("3");
    const Currency soma = inssAqui + inssOutro;
    // Layout S-1.3, S-1200 infoMV/indMV (required): up to the ceiling the rate applies to
    // all this employer pays (1); at or above it, only to what the other links leave
    // below the ceiling (2).
    if (soma < teto)
        return QStringLiteral("1");
    return QStringLiteral("2");
}

QString valorS1200(Currency v)
{
    return v.toBrazilianPlain(2);
}

Currency fatorRubrica(const QString &codRde, Currency extr110, Currency extr125)
{
    if (codRde == QLatin1String("110"))
        return extr110;
    if (codRde == QLatin1String("125"))
        return extr125;
    return Currency::fromInt(1);
}

bool acimaDeZero(Currency v)
{
    return v.rounded(2, Rounding::HalfAwayZero) > Currency();
}

void quantidadeEFator(ArquivoEvento &a, Currency quantidade, Currency fator)
{
    if (acimaDeZero(quantidade))
        a.chave(QStringLiteral("qtdRubr"), valorS1200(quantidade));
    if (acimaDeZero(fator))
        a.chave(QStringLiteral("fatorRubr"), valorS1200(fator));
}

namespace {

// Leiaute S-1.3, S-1200 remunPerApur/infoAgNocivo: required for the categories 1XX, 2XX,
// 3XX, 731, 734 and 738 (the 4XX ones depend on their S-2300 origin, not kept here).
bool exigeGrauExposicao(const QString &categ)
{
    const QString c = categ.trimmed();
    return c.startsWith(QLatin1Char('1')) || c.startsWith(QLatin1Char('2')) || c.startsWith(QLatin1Char('3'))
        || c == QLatin1String("731") || c == QLatin1String("734") || c == QLatin1String("738");
}

} // namespace

QString faltaRemuneracao(const EventoS1200 &ev, const QList<VinculoS1200> &vinculos)
{
    const TrabalhadorS1200 &t = ev.trabalhador;
    if (t.cpf.trimmed().isEmpty())
        return QStringLiteral("CPF do funcionário não informado");
    // ideEmpregador/nrInsc, ideTrabalhador/cpfTrab and remunOutrEmpr/nrInsc (TS_cnpj,
    // TS_cpf): eSocial refuses wrong check digits and numbers of one repeated digit.
    QStringList documentos;
    confereDocumento(documentos, ev.empregador.cnpj, Documento::CNPJ, QStringLiteral("CNPJ da empresa"));
    confereDocumento(documentos, t.cpf, Documento::CPF, QStringLiteral("CPF do funcionário"));
    for (const VinculoS1200 &v : vinculos)
        confereDocumento(documentos, v.cnpj, v.tipoInsc.trimmed() == QLatin1String("2") ? Documento::CPF : Documento::CNPJ,
                         QStringLiteral("inscrição do outro vínculo"));
    if (!documentos.isEmpty())
        return documentos.join(QStringLiteral(", "));
    // A statement declares at least one item, each above zero (itensRemun 1-200, vrRubr
    // "maior que 0"): a worker with nothing paid in the period has no remuneration to declare.
    if (std::none_of(ev.itens.begin(), ev.itens.end(), [](const ItemRemuneracao &i) { return acimaDeZero(i.valor); }))
        return QStringLiteral("nenhum item pago no período: não há remuneração a declarar");
    if (t.categ.trimmed().isEmpty())
        return QStringLiteral("categoria do eSocial não informada no cadastro do funcionário");
    // Each statement of his other links with this employer, likewise.
    for (const DemonstrativoS1200 &d : ev.outrosVinculos) {
        const QString doOutro = QStringLiteral("no outro vínculo dele (código %1), ").arg(d.trabalhador.matFun);
        if (std::none_of(d.itens.begin(), d.itens.end(), [](const ItemRemuneracao &i) { return acimaDeZero(i.valor); }))
            return doOutro + QStringLiteral("nenhum item pago no período");
        if (d.trabalhador.categ.trimmed().isEmpty())
            return doOutro + QStringLiteral("categoria do eSocial não informada no cadastro");
    }
    return QString();
}

QString faltaS1200(const EventoS1200 &ev)
{
    if (const QString falta = faltaRemuneracao(ev, ev.vinculos); !falta.isEmpty())
        return falta;
    if (ev.empregador.codLotacao.trimmed().isEmpty())
        return QStringLiteral("lotação tributária não informada no cadastro da empresa");
    for (const DemonstrativoS1200 &d : demonstrativos(ev))
        if (exigeGrauExposicao(d.trabalhador.categ) && d.trabalhador.grauRis.trimmed().isEmpty())
            return (d.trabalhador.matFun == ev.trabalhador.matFun
                        ? QString()
                        : QStringLiteral("no outro vínculo dele (código %1), ").arg(d.trabalhador.matFun))
                + QStringLiteral("grau de exposição a agentes nocivos (aposentadoria especial) não informado no "
                                 "cadastro eSocial do funcionário");
    return QString();
}

void gravaInicioRemuneracao(ArquivoEvento &a, const EventoS1200 &ev, const QString &raiz)
{
    a.secao(raiz);
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), QString::number(ev.indRetif));
    a.chave(QStringLiteral("nrRecibo"), QString());
    a.chave(QStringLiteral("indApuracao"), ehDecimo(ev.mesAno) ? QStringLiteral("2") : QStringLiteral("1"));
    a.chave(QStringLiteral("perApur"), perApurS1200(ev.mesAno));
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), ev.empregador.cnpj);
    a.separador();
    a.secao(QStringLiteral("ideTrabalhador"));
    a.chave(QStringLiteral("cpfTrab"), ev.trabalhador.cpf);
}

QString ideDmDevS1200(const QString &mesAno, int matFun, bool variosVinculos)
{
    return variosVinculos ? mesAno + QLatin1Char('-') + QString::number(matFun) : mesAno;
}

QString ideDmDevS1200(const QString &mesAno, int matFun, int empresa)
{
    return mesAno + QLatin1Char('-') + QString::number(empresa) + QLatin1Char('-') + QString::number(matFun);
}

namespace {

// The statement's company, 0 standing for the event's own.
int empresaDe(const DemonstrativoS1200 &d, int propria)
{
    return d.empresa != 0 ? d.empresa : propria;
}

} // namespace

QString ideDmDevS1200(const EventoS1200 &ev, const DemonstrativoS1200 &d)
{
    // Leiaute S-1.3, S-1200 dmDev/ideDmDev: unique within perApur for each of the worker's
    // statements, also those of his links in the employer's other companies (one CNPJ root).
    const bool deOutraEmpresa = std::any_of(ev.outrosVinculos.begin(), ev.outrosVinculos.end(),
                                            [](const DemonstrativoS1200 &o) { return o.empresa != 0; })
        || d.empresa != 0;
    if (deOutraEmpresa)
        return ideDmDevS1200(ev.mesAno, d.trabalhador.matFun, empresaDe(d, ev.empresa));
    return ideDmDevS1200(ev.mesAno, d.trabalhador.matFun, !ev.outrosVinculos.isEmpty());
}

const EmpregadorS1200 &empregadorDoDemonstrativo(const EventoS1200 &ev, const DemonstrativoS1200 &d)
{
    return d.empresa != 0 ? d.empregador : ev.empregador;
}

QList<DemonstrativoS1200> demonstrativos(const EventoS1200 &ev)
{
    QList<DemonstrativoS1200> d{DemonstrativoS1200{ev.trabalhador, ev.itens, 0, {}}};
    d << ev.outrosVinculos;
    return d;
}

QString indiceDemonstrativo(int n)
{
    return StrZero(n, 3) + QStringLiteral("0011");
}

void gravaDemonstrativo(ArquivoEvento &a, const EventoS1200 &ev, int n, const DemonstrativoS1200 &d,
                        const QString &estabelecimento)
{
    a.separador();
    a.secao(QStringLiteral("dmDev") + StrZero(n, 3));
    a.chave(QStringLiteral("ideDmDev"), ideDmDevS1200(ev, d));
    a.chave(QStringLiteral("codCateg"), d.trabalhador.categ);
    a.separador();
    a.secao(estabelecimento + StrZero(n, 3) + QStringLiteral("001"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    // The establishment that pays this link: its own company's CNPJ.
    a.chave(QStringLiteral("nrInsc"), empregadorDoDemonstrativo(ev, d).cnpj);
}

void gravaItensRemuneracao(ArquivoEvento &a, const EmpregadorS1200 &emp, const QList<ItemRemuneracao> &itens,
                           const QString &prefixo)
{
    int n = 0;
    for (const ItemRemuneracao &i : itens) {
        // vrRubr "Deve ser maior que 0": an item of nothing is no item of the statement.
        if (!acimaDeZero(i.valor))
            continue;
        ++n;
        a.separador();
        a.secao(QStringLiteral("itensRemun") + prefixo + StrZero(n, 3));
        // The rubric as the rubric table event declared it.
        const QString rubrica = codigoRubrica(emp.prefixoRubrica, i.codRde);
        a.chave(QStringLiteral("codRubr"), rubrica);
        a.chave(QStringLiteral("ideTabRubr"), rubrica);
        quantidadeEFator(a, i.quant, fatorRubrica(i.codRde, emp.extr110, emp.extr125));
        a.chave(QStringLiteral("vrRubr"), valorS1200(i.valor));
        a.chave(QStringLiteral("indApurIR"), QStringLiteral("0"));
    }
}

void gravaS1200(ArquivoEvento &a, const EventoS1200 &ev)
{
    const EmpregadorS1200 &emp = ev.empregador;
    const QList<DemonstrativoS1200> estes = demonstrativos(ev);
    // What this employer withheld in the period, over all the worker's links with it.
    Currency inssAqui;
    for (const DemonstrativoS1200 &d : estes)
        inssAqui += d.trabalhador.inss;

    // Group and key names of leiaute S-1.3 (evtRemun); a group the system has no data for
    // is not written.
    gravaInicioRemuneracao(a, ev, QStringLiteral("evtRemun"));

    // Other employment links: one "[infoMV]" whose indicator weighs what all of them
    // withheld, then each link.
    if (!ev.vinculos.isEmpty()) {
        Currency inssOutros;
        for (const VinculoS1200 &v : ev.vinculos)
            inssOutros += v.inssDesc;
        a.separador();
        a.secao(QStringLiteral("infoMV"));
        // Links of this database only: each link's INSS is its share of the contribution
        // on all of them (indMV 1: the rate obtained on the worker's whole pay, applied to
        // this employer's), nothing when this one withholds nothing.
        const bool soRateados = std::all_of(ev.vinculos.begin(), ev.vinculos.end(),
                                            [](const VinculoS1200 &v) { return v.rateado; });
        const QString ind = soRateados ? (inssAqui.isZero() ? QStringLiteral("3") : QStringLiteral("1"))
                                       : indicadorMV(inssAqui, inssOutros, emp.maxInss);
        if (!ind.isEmpty())
            a.chave(QStringLiteral("indMV"), ind);
        int n = 0;
        for (const VinculoS1200 &v : ev.vinculos) {
            ++n;
            a.separador();
            a.secao(QStringLiteral("remunOutrEmpr") + StrZero(n, 2));
            a.chave(QStringLiteral("tpInsc"), v.tipoInsc);
            a.chave(QStringLiteral("nrInsc"), v.cnpj);
            a.chave(QStringLiteral("codCateg"), v.categ);
            a.chave(QStringLiteral("vlrRemunOE"), valorS1200(v.remun));
        }
    }

    int n = 0;
    for (const DemonstrativoS1200 &d : estes) {
        const TrabalhadorS1200 &t = d.trabalhador;
        const bool cat722 = t.categ == QLatin1String("722");
        const QString indice = indiceDemonstrativo(++n);
        gravaDemonstrativo(a, ev, n, d, QStringLiteral("ideEstabLot"));
        a.chave(QStringLiteral("codLotacao"), empregadorDoDemonstrativo(ev, d).codLotacao);
        a.separador();
        a.secao(QStringLiteral("remunPerApur") + indice);
        if (!cat722 && !t.matric.trimmed().isEmpty())
            a.chave(QStringLiteral("matricula"), t.matric);

        gravaItensRemuneracao(a, empregadorDoDemonstrativo(ev, d), d.itens, indice);

        if (!cat722 && !t.grauRis.trimmed().isEmpty()) {
            a.separador();
            a.secao(QStringLiteral("infoAgNocivo") + indice);
            a.chave(QStringLiteral("grauExp"), t.grauRis);
        }
    }
}

} // namespace zuzaz
