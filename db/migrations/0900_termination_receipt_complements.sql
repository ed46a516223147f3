-- Complement texts of the installation, shared with the suite's other systems (BDCODSIS: 2 is
-- the payroll's own): the termination receipt prints them under a line, their "*" words replaced
-- by the employee's figures.
create table TCOMPLEMENTO_HIST (
    BDCODCOMPHIST integer not null,
    BDCODSIS      integer default 2 not null,
    BDAPELIDO     varchar(30),
    BDCOMPLEMENTO varchar(1000),
    constraint PK_TCOMPLEMENTO_HIST primary key (BDCODCOMPHIST)
);

-- The nickname is looked up whatever its letter case.
create index IX_TCOMPLEMENTO_HIST_APELIDO on TCOMPLEMENTO_HIST computed by (upper(BDAPELIDO));

-- A new text takes the next code.
create sequence GEN_TCOMPLEMENTO_HIST;

set term ^ ;
create trigger TRG_TCOMPLEMENTO_HIST_BI for TCOMPLEMENTO_HIST
active before insert position 0
as
begin
    if (new.BDCODCOMPHIST is null or new.BDCODCOMPHIST = 0) then
        new.BDCODCOMPHIST = next value for GEN_TCOMPLEMENTO_HIST;
end^
set term ; ^
