#include "EventoS2200.h"

#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A group whose keys are filled from the employee's columns, after its blank line.
void grupo(ArquivoEvento &a, const AdmissaoS2200 &adm, const char *secao,
           std::initializer_list<std::pair<const char *, const char *>> chaves)
{
    a.separador();
    a.secao(QString::fromLatin1(secao));
    for (const auto &[chave, coluna] : chaves)
        a.chave(QString::fromLatin1(chave), coluna ? adm.campo(coluna) : QString());
}

} // namespace

void gravaS2200(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    const bool s2200 = !adm.semVinculo;
    a.secao(s2200 ? QStringLiteral("evtAdmissao") : QStringLiteral("evtTSVInicio"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), adm.indRetif);
    a.chave(QStringLiteral("nrRecibo"), adm.nrRecibo);
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), adm.verProc);
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), adm.cnpj);

    a.separador();
    a.secao(QStringLiteral("trabalhador"));
    a.chave(QStringLiteral("cpfTrab"), adm.campo("CPF"));
    a.chave(QStringLiteral("nisTrab"), adm.campo("PIS"));
    a.chave(QStringLiteral("nmTrab"), adm.campo("NOME"));
    a.chave(QStringLiteral("sexo"), adm.campo("SEXO") == QLatin1String("0") ? QStringLiteral("M") : QStringLiteral("F"));
    a.chave(QStringLiteral("racaCor"), adm.campo("RACA"));
    a.chave(QStringLiteral("estCiv"), adm.campo("ESTCIV"));
    a.chave(QStringLiteral("grauInstr"), adm.campo("GRAU"));
    if (s2200)
        a.chave(QStringLiteral("indPriEmpr"), adm.campo("ES2200_21"));
    a.chave(QStringLiteral("nmSoc"), adm.campo("ES2200_22"));

    grupo(a, adm, "nascimento",
          {{"dtNascto", "DNASCTO"}, {"codMunic", "ES2200_25"}, {"uf", "UFNAT"}, {"paisNascto", "ES2200_27"},
           {"paisNac", "NACIONALIDADE"}, {"nmMae", "MAE"}, {"nmPai", "PAI"}});
    grupo(a, adm, "CTPS", {{"nrCtps", "CTPS"}, {"serieCtps", "SERIE"}, {"ufCtps", "UFCTPS"}});
    grupo(a, adm, "RIC", {{"nrRic", "ES2200_37"}, {"orgaoEmissor", "ES2200_38"}, {"dtExped", "ES2200_39"}});
    grupo(a, adm, "RG", {{"nrRg", "RG"}, {"orgaoEmissor", "ORGEMI"}, {"dtExped", "DATAEMI"}});
    grupo(a, adm, "RNE", {{"nrRne", "ES2200_45"}, {"orgaoEmissor", "ES2200_46"}, {"dtExped", "ES2200_47"}});
    grupo(a, adm, "OC",
          {{"nrOc", "ES2200_49"}, {"orgaoEmissor", "ES2200_50"}, {"dtExped", "ES2200_51"}, {"dtValid", "ES2200_52"}});
    grupo(a, adm, "CNH",
          {{"nrRegCnh", "ES2200_54"}, {"dtExped", "ES2200_55"}, {"ufCnh", "ES2200_56"}, {"dtValid", "ES2200_57"},
           {"dtPriHab", "ES2200_58"}, {"categoriaCnh", "ES2200_59"}});
    grupo(a, adm, "brasil",
          {{"tpLograd", "ES2200_62"}, {"dscLograd", "ENDERECO"}, {"nrLograd", "NUMERO"},
           {"complemento", "COMPLEMENTO"}, {"bairro", "BAIRRO"}, {"cep", "NUMCEP"}, {"codMunic", "ES2200_25"}});
    grupo(a, adm, "exterior",
          {{"paisResid", "ES2200_71"}, {"dscLograd", "ES2200_72"}, {"nrLograd", "ES2200_73"},
           {"complemento", "ES2200_74"}, {"bairro", "ES2200_75"}, {"nmCid", "ES2200_76"}, {"codPostal", nullptr}});
    grupo(a, adm, "trabEstrangeiro",
          {{"dtChegada", "ES2200_79"}, {"classTrabEstrang", "ES2200_80"}, {"casadoBr", "ES2200_81"},
           {"filhosBr", "ES2200_82"}});
    grupo(a, adm, "infoDeficiencia",
          {{"defFisica", "ES2200_84"}, {"defVisual", "ES2200_85"}, {"defAuditiva", "ES2200_86"},
           {"defMental", "ES2200_87"}, {"defIntelectual", "ES2200_88"}, {"reabReadap", "ES2200_89"},
           {"infoCota", "ES2200_90"}, {"observacao", "ES2200_91"}});
    a.separador();

    int n = 0;
    for (const DependenteS2200 &d : adm.dependentes) {
        a.secao(QStringLiteral("dependente") + StrZero(++n, 2));
        a.chave(QStringLiteral("tpDep"), d.tpDep);
        a.chave(QStringLiteral("nmDep"), d.nome);
        a.chave(QStringLiteral("dtNascto"), data(d.nascto));
        a.chave(QStringLiteral("cpfDep"), d.cpf);
        a.chave(QStringLiteral("depIRRF"), d.depIr == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        a.chave(QStringLiteral("depSF"), d.depSf == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        a.chave(QStringLiteral("incTrab"), d.incTrab);
        a.separador();
    }
    if (s2200) {
        a.secao(QStringLiteral("aposentadoria"));
        a.chave(QStringLiteral("trabAposent"), adm.campo("ES2200_101"));
    }
    grupo(a, adm, "contato",
          {{"fonePrinc", "FONE"}, {"foneAlternat", "CELULAR"}, {"emailPrinc", "EMAIL"}, {"emailAlternat", nullptr}});
    if (s2200)
        grupo(a, adm, "vinculo",
              {{"matricula", "CODIGO"}, {"tpRegTrab", "ES2200_109"}, {"tpRegPrev", "ES2200_110"},
               {"nrRecInfPrelim", nullptr}, {"cadIni", "ES2200_112"}});
    else
        a.separador();

    a.separador();
    a.secao(QStringLiteral("infoCeletista"));
    a.chave(QStringLiteral("dtAdm"), adm.campo("ADMISSAO"));
    a.chave(QStringLiteral("tpAdmissao"), adm.campo("ES2200_116"));
    a.chave(QStringLiteral("indAdmissao"), adm.campo("ES2200_117"));
    a.chave(QStringLiteral("tpRegJor"), adm.campo("ES2200_118"));
    a.chave(QStringLiteral("natAtividade"), adm.campo("ES2200_119"));
    a.chave(QStringLiteral("dtBase"), adm.dtBase);
    a.chave(QStringLiteral("cnpjSindCategProf"), adm.campo("CNPJSIND"));

    a.separador();
    a.secao(QStringLiteral("FGTS"));
    a.chave(QStringLiteral("opcFGTS"),
            adm.campo("RECFGTS") == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2"));
    a.chave(QStringLiteral("dtOpcFGTS"), adm.campo("DATAFGTS"));
    grupo(a, adm, "trabTemporario",
          {{"hipLeg", "ES2200_126"}, {"justCont", "ES2200_127"}, {"tpInclContr", "ES2200_128"}});
    grupo(a, adm, "ideTomadorServ", {{"tpInsc", "ES2200_130"}, {"nrInsc", "ES2200_131"}});
    grupo(a, adm, "ideEstabVinc", {{"tpInsc", "ES2200_133"}, {"nrInsc", "ES2200_134"}});
    grupo(a, adm, "ideTrabSubstituido01", {{"cpfTrabSubst", nullptr}});
    grupo(a, adm, "aprend", {{"tpInsc", nullptr}, {"nrInsc", nullptr}});
    grupo(a, adm, "infoEstatutario",
          {{"indProvim", "ES2200_141"}, {"tpProv", "ES2200_142"}, {"dtNomeacao", "ES2200_143"},
           {"dtPosse", "ES2200_144"}, {"dtExercicio", "ES2200_145"}, {"tpPlanRP", "ES2200_146"},
           {"nrProcJud", "ES2200_148"}});

    a.separador();
    a.secao(QStringLiteral("infoContrato"));
    a.chave(QStringLiteral("codCargo"), adm.codCargo);
    a.chave(QStringLiteral("codFuncao"), adm.codFuncao);
    a.chave(QStringLiteral("codCateg"), adm.campo("ES2200_152"));
    a.chave(QStringLiteral("codCarreira"), adm.campo("ES2200_153"));
    a.chave(QStringLiteral("dtIngrCarr"), adm.campo("ES2200_154"));
    a.separador();
    a.secao(QStringLiteral("remuneracao"));
    a.chave(QStringLiteral("vrSalFx"), adm.vrSalFx);
    a.chave(QStringLiteral("undSalFixo"), adm.campo("ES2200_157"));
    a.chave(QStringLiteral("dscSalVar"), adm.campo("ES2200_158"));
    grupo(a, adm, "duracao", {{"tpContr", "ES2200_160"}, {"dtTerm", "ES2200_161"}, {"clauAssec", "ES2200_162"}});
    grupo(a, adm, "localTrabGeral", {{"tpInsc", "ES2200_165"}, {"nrInsc", "ES2200_166"}, {"descComp", "ES2200_167"}});
    grupo(a, adm, "horContratual",
          {{"qtdHrsSem", "ES2200_178"}, {"tpJornada", "ES2200_179"}, {"dscTpJorn", "ES2200_180"},
           {"tmpParc", "ES2200_181"}});
    a.separador();
    int h = 0;
    for (const HorarioS2200 &hor : adm.horarios) {
        a.secao(QStringLiteral("horario") + StrZero(++h, 2));
        a.chave(QStringLiteral("dia"), hor.dia);
        a.chave(QStringLiteral("codHorContrat"), hor.codHorContrat);
    }
    a.separador();
    a.secao(QStringLiteral("filiacaoSindical01"));
    a.chave(QStringLiteral("cnpjSindTrab"), adm.campo("CNPJSIND"));
    grupo(a, adm, "alvaraJudicial", {{"nrProcJud", nullptr}});
    grupo(a, adm, "observacoes01", {{"observacao", nullptr}});
    grupo(a, adm, "sucessaoVinc",
          {{"cnpjEmpregAnt", nullptr}, {"matricAnt", nullptr}, {"dtTransf", nullptr}, {"observacao", nullptr}});
    grupo(a, adm, "transfDom", {{"cpfSubstituido", nullptr}, {"matricAnt", nullptr}, {"dtTransf", nullptr}});
    grupo(a, adm, "afastamento", {{"dtIniAfast", "ES2200_201"}, {"codMotAfast", "ES2200_202"}});
    grupo(a, adm, "desligamento", {{"dtDeslig", "ES2200_204"}});
}

} // namespace zuzaz
