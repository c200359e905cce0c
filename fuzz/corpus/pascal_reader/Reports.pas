unit Reports;

{ Builds the monthly report. Written for Delphi 7; the Russian texts
  are in code page 1251. }

interface

uses
  SysUtils, Classes;

type
  TReport = class
  private
    FLines: TStringList;
  public
    class function Title(Month: Integer): string;
    procedure Build(Data: TStrings);
    procedure SaveTo(const FileName: string);
  end;

implementation

const
  MonthNames: array[1..3] of string = ('Январь', 'Февраль', 'Март');

type
  TTotals = record
    Count: Integer;
    Sum: Double;
  end;

class function TReport.Title(Month: Integer): string;
begin
  if (Month >= Low(MonthNames)) and (Month <= High(MonthNames)) then
    Result := 'Отчёт за ' + MonthNames[Month]
  else
    Result := Format('Month %d', [Month]);
end;

procedure TReport.Build(Data: TStrings);
var
  Totals: TTotals;

  function ParseValue(const S: string): Double;
  var
    P: Integer;

    function Clean(const T: string): string;
    begin
      Result := StringReplace(T, ',', '.', [rfReplaceAll]);
    end;

  begin
    P := Pos('=', S);
    if P = 0 then
      Result := 0
    else
      Result := StrToFloatDef(Clean(Copy(S, P + 1, MaxInt)), 0);
  end;

var
  I: Integer;
begin
  FillChar(Totals, SizeOf(Totals), 0);
  FLines.Clear;
  for I := 0 to Data.Count - 1 do
  begin
    Totals.Sum := Totals.Sum + ParseValue(Data[I]);
    Inc(Totals.Count);
  end;
  if Totals.Count > 0 then
    FLines.Add(Format('Среднее: %.2f', [Totals.Sum / Totals.Count]));
  FLines.Add('Итого: ' + FloatToStr(Totals.Sum));
end;

procedure TReport.SaveTo(const FileName: string);
var
  Attempts: Integer;
begin
  Attempts := 0;
  repeat
    Inc(Attempts);
    try
      FLines.SaveToFile(FileName);
      Break;
    except
      on E: EFCreateError do
        if Attempts >= 3 then
          raise;
    end;
  until Attempts >= 3;
end;

end.
