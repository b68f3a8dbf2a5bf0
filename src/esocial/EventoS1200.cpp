#include "EventoS1200.h"

#include "EventoS1010.h"

#include "data/RotinasTexto.h"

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
    if (soma == teto)
        return QStringLiteral("2");
    if (soma < teto)
        return QStringLiteral("1");
    return QString();
}

QString valorS1200(Currency v)
{
    return v.toBrazilianPlain(2);
}

namespace {

void secaoVazia(ArquivoEvento &a, const char *secao, std::initializer_list<const char *> chaves)
{
    a.separador();
    a.secao(QString::fromLatin1(secao));
    for (const char *c : chaves)
        a.chave(QString::fromLatin1(c), QString());
}

} // namespace

void gravaS1200(ArquivoEvento &a, const EventoS1200 &ev)
{
    const TrabalhadorS1200 &t = ev.trabalhador;
    const EmpregadorS1200 &emp = ev.empregador;
    const bool cat722 = t.categ == QLatin1String("722");

    a.secao(QStringLiteral("evtRemun"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), QString::number(ev.indRetif));
    a.chave(QStringLiteral("nrRecibo"), QString());
    a.chave(QStringLiteral("indApuracao"), ehDecimo(ev.mesAno) ? QStringLiteral("2") : QStringLiteral("1"));
    a.chave(QStringLiteral("perApur"), perApurS1200(ev.mesAno));
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), ev.verProc);
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), emp.cnpj);
    a.separador();
    a.secao(QStringLiteral("ideTrabalhador"));
    a.chave(QStringLiteral("cpfTrab"), t.cpf);
    a.chave(QStringLiteral("nisTrab"), t.pis);

    // Other employment links: "[infoMV]" with its indicator before each link.
    if (ev.vinculos.isEmpty()) {
        secaoVazia(a, "infoMV", {"indMV"});
        secaoVazia(a, "remunOutrEmpr01", {"tpInsc", "nrInsc", "codCateg", "vlrRemunOE"});
    } else {
        int n = 0;
        for (const VinculoS1200 &v : ev.vinculos) {
            ++n;
            a.separador();
            a.secao(QStringLiteral("infoMV"));
            const QString ind = indicadorMV(t.inss, v.inssDesc, emp.maxInss);
            if (!ind.isEmpty())
                a.chave(QStringLiteral("indMV"), ind);
            a.separador();
            a.secao(QStringLiteral("remunOutrEmpr") + StrZero(n, 2));
            a.chave(QStringLiteral("tpInsc"), v.tipoInsc);
            a.chave(QStringLiteral("nrInsc"), v.cnpj);
            a.chave(QStringLiteral("codCateg"), v.categ);
            a.chave(QStringLiteral("vlrRemunOE"), valorS1200(v.remun));
        }
    }
    secaoVazia(a, "infoComplem", {"nmTrab", "dtNascto"});
    secaoVazia(a, "sucessaoVinc", {"cnpjEmpregAnt", "matricAnt", "dtAdm", "observacao"});
    secaoVazia(a, "procJudTrab01", {"tpTrib", "nrProcJud", "codSusp"});
    secaoVazia(a, "infoInterm", {"qtdDiasInterm"});

    a.separador();
    a.secao(QStringLiteral("dmDev001"));
    a.chave(QStringLiteral("ideDmDev"), ev.mesAno);
    a.chave(QStringLiteral("codCateg"), t.categ);
    a.separador();
    a.secao(QStringLiteral("ideEstabLot001001"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), emp.cnpj);
    a.chave(QStringLiteral("codLotacao"), emp.codLotacao);
    a.chave(QStringLiteral("qtdDiasAv"), QString());
    a.separador();
    a.secao(QStringLiteral("remunPerApur0010011"));
    a.chave(QStringLiteral("matricula"), cat722 ? QString() : t.matric);
    a.chave(QStringLiteral("indSimples"), QString());

    int n = 0;
    for (const ItemRemuneracao &i : ev.itens) {
        ++n;
        QString quant = valorS1200(i.quant);
        QString unit = valorS1200(i.valor);
        Currency fator = Currency::fromInt(1);
        const bool extra110 = i.codRde == QLatin1String("110");
        const bool extra125 = i.codRde == QLatin1String("125");
        if (extra110 || extra125) {
            if (extra110)
                quant = i.quant.toBrazilian(2);
            // A quantity of zero keeps the value as the unit value.
            if (!i.quant.isZero())
                unit = valorS1200(i.valor.mulDiv(Currency::Scale, i.quant.raw(), Rounding::HalfAwayZero));
            fator = extra110 ? emp.extr110 : emp.extr125;
        }
        a.separador();
        a.secao(QStringLiteral("itensRemun0010011") + StrZero(n, 3));
        // The rubric as the rubric table event declared it.
        const QString rubrica = codigoRubrica(emp.prefixoRubrica, i.codRde);
        a.chave(QStringLiteral("codRubr"), rubrica);
        a.chave(QStringLiteral("ideTabRubr"), rubrica);
        a.chave(QStringLiteral("qtdRubr"), quant);
        a.chave(QStringLiteral("fatorRubr"), valorS1200(fator));
        a.chave(QStringLiteral("vrUnit"), unit);
        a.chave(QStringLiteral("vrRubr"), valorS1200(i.valor));
        a.chave(QStringLiteral("indApurIR"), QStringLiteral("0"));
    }

    secaoVazia(a, "detOper001001101", {"cnpjOper", "regANS", "vrPgTit"});
    secaoVazia(a, "detPlano00100110101", {"tpDep", "cpfDep", "nmDep", "dtNascto", "vlrPgDep"});
    a.separador();
    a.secao(QStringLiteral("infoAgNocivo0010011"));
    a.chave(QStringLiteral("grauExp"), cat722 ? QString() : t.grauRis);
    secaoVazia(a, "infoTrabInterm", {"codConv"});
    secaoVazia(a, "ideADC0011", {"dtAcConv", "tpAcConv", "compAcConv", "dtEfAcConv", "dsc", "remunSuc"});
    secaoVazia(a, "idePeriodo0011001", {"perRef"});
    secaoVazia(a, "ideEstabLot0011001001", {"tpInsc", "nrInsc", "codLotacao"});
    secaoVazia(a, "remunPerAnt00110010011", {"matricula", "indSimples"});
    secaoVazia(a, "itensRemun00110010011001", {"codRubr", "ideTabRubr", "qtdRubr", "fatorRubr", "vrUnit", "vrRubr"});
    secaoVazia(a, "infoTrabInterm00101", {"codConv"});
    secaoVazia(a, "infoComplCont", {"codCBO", "natAtividade", "qtdDiasTrab"});
}

} // namespace zuzaz
