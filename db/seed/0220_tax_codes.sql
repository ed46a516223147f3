-- The tax codes the guides and the SEFIP file are issued under (TIMPOSTO), the official code as the
-- key and as the payment or revenue code (BDCODREC), with the document it goes on (BDDOCARRECADACAO:
-- 1 GPS, 2 DARF, 3 SEFIP) and the day of the following month it falls due (BDDIAVENCTO), before it
-- is brought back to the banking day before when the banks do not open on it.
-- A SEFIP code and a GPS or DARF code never share a key: the SEFIP's 115 is no guide's code.
--
-- GPS: the federal revenue's table of GPS payment codes. Companies and public bodies pay by the
-- 20th of the month after the competence (Lei 8.212/1991 art. 30 I b); individual and optional
-- contributors by the 15th (Lei 8.212/1991 art. 30 II), the quarterly ones by the 15th of the
-- month after the quarter.
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (1007, 'Contribuinte individual - recolhimento mensal - NIT/PIS/PASEP', 1007, 'FALSE', 15, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (1104, 'Contribuinte individual - recolhimento trimestral - NIT/PIS/PASEP', 1104, 'FALSE', 15, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (1120, 'Contribuinte individual - recolhimento mensal - com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP', 1120, 'FALSE', 15, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (1406, 'Segurado facultativo - recolhimento mensal - NIT/PIS/PASEP', 1406, 'FALSE', 15, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (1457, 'Segurado facultativo - recolhimento trimestral - NIT/PIS/PASEP', 1457, 'FALSE', 15, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (1473, 'Segurado facultativo - plano simplificado (LC 123/2006) - recolhimento mensal - NIT/PIS/PASEP', 1473, 'FALSE', 15, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2003, 'Empresas optantes pelo Simples Nacional - CNPJ', 2003, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2011, 'Empresas optantes pelo Simples Nacional - CEI', 2011, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2100, 'Empresas em geral - CNPJ', 2100, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2208, 'Empresas em geral - CEI', 2208, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2305, 'Entidades filantrópicas com isenção total ou parcial - CNPJ', 2305, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2402, 'Órgãos do poder público - CNPJ', 2402, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2607, 'Comercialização da produção rural - CNPJ', 2607, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2631, 'Contribuição retida sobre nota fiscal/fatura da empresa prestadora de serviço - CNPJ', 2631, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2640, 'Contribuição retida sobre nota fiscal/fatura da prestadora de serviço - CNPJ (exclusivo do órgão público contratante)', 2640, 'FALSE', 20, 1) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (2658, 'Contribuição retida sobre nota fiscal/fatura da empresa prestadora de serviço - CEI', 2658, 'FALSE', 20, 1) matching (BDCODIMP);
-- DARF: the federal revenue's revenue codes. Withheld income tax by the 20th of the month after
-- the payment (Lei 11.196/2005 art. 70 I d, as Lei 11.933/2009 left it); PIS on the payroll by the
-- 25th of the month after the competence (MP 2.158-35/2001 art. 18 I, as Lei 11.933/2009 left it).
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (561, 'IRRF - Rendimento do trabalho assalariado', 561, 'FALSE', 20, 2) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (588, 'IRRF - Rendimento do trabalho sem vínculo empregatício', 588, 'FALSE', 20, 2) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (8301, 'PIS - Folha de salários', 8301, 'FALSE', 25, 2) matching (BDCODIMP);
-- SEFIP: the collection codes of the SEFIP manual (Caixa). The file has no due date of its own:
-- the FGTS it declares is paid by the 20th of the following month on the FGTS Digital guide
-- (Lei 8.036/1990 art. 15, as Lei 14.438/2022 left it).
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (115, 'Recolhimento ao FGTS e informações à Previdência Social', 115, 'TRUE', 0, 3) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (130, 'Recolhimento ao FGTS e informações à Previdência Social - trabalhador avulso portuário', 130, 'TRUE', 0, 3) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (150, 'Recolhimento ao FGTS e informações à Previdência Social - cessão de mão de obra, trabalho temporário ou obra em empreitada parcial', 150, 'TRUE', 0, 3) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (155, 'Recolhimento ao FGTS e informações à Previdência Social - obra de construção civil em empreitada total ou obra própria', 155, 'TRUE', 0, 3) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (211, 'Declaração para a Previdência Social de cooperativa de trabalho - cooperados que prestam serviços a tomadores', 211, 'TRUE', 0, 3) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (608, 'Recolhimento ao FGTS e informações à Previdência Social - dirigente sindical', 608, 'TRUE', 0, 3) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (650, 'Recolhimento ao FGTS e informações à Previdência Social - anistiados, reclamatória trabalhista, acordo, dissídio ou convenção coletiva', 650, 'TRUE', 0, 3) matching (BDCODIMP);
update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP, BDDIAVENCTO, BDDOCARRECADACAO) values (660, 'Recolhimento exclusivo ao FGTS - anistiados, reclamatória trabalhista, acordo, dissídio ou convenção coletiva', 660, 'TRUE', 0, 3) matching (BDCODIMP);
