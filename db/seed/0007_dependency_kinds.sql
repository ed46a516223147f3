-- Kinds of dependency of a dependant (eSocial table 7); the module's code is the eSocial one.
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (1, 1, 'Cônjuge') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (2, 2, 'Companheiro(a) com o(a) qual tenha filho ou viva há mais de 5 (cinco) anos ou possua declaração de união estável') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (3, 3, 'Filho(a) ou enteado(a)') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (4, 4, 'Filho(a) ou enteado(a), universitário(a) ou cursando escola técnica de 2º grau') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (6, 6, 'Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (9, 9, 'Pais, avós e bisavós') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (10, 10, 'Menor pobre do qual detenha a guarda judicial') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (11, 11, 'A pessoa absolutamente incapaz, da qual seja tutor ou curador') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (12, 12, 'Ex-cônjuge') matching (BDCODTIPODEP);
update or insert into KPX_TTIPO_DEP_ESOCIAL (BDCODTIPODEP, BDCODESOCIAL, BDDESCTIPODEP) values (99, 99, 'Agregado/Outros') matching (BDCODTIPODEP);
