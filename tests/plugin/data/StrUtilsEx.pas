unit StrUtilsEx;

interface

function TrimAll(const S: string): string;
function CountChar(const S: string; C: Char): Integer;
function Reverse(const S: string): string;
procedure SplitList(const S: string; Delim: Char; List: TStrings);

implementation

uses SysUtils;

function IsBlank(C: Char): Boolean; forward;

function TrimAll(const S: string): string;
var
  I, J: Integer;
begin
  I := 1;
  J := Length(S);
  while (I <= J) and IsBlank(S[I]) do
    Inc(I);
  while (J >= I) and IsBlank(S[J]) do
    Dec(J);
  Result := Copy(S, I, J - I + 1);
end;

function IsBlank(C: Char): Boolean;
begin
  Result := C in [' ', #9, #10, #13];
end;

function CountChar(const S: string; C: Char): Integer;
var
  I: Integer;
begin
  Result := 0;
  for I := Length(S) downto 1 do
    if S[I] = C then
      Inc(Result);
end;

function Reverse(const S: string): string;
var
  I, N: Integer;
begin
  N := Length(S);
  SetLength(Result, N);
  I := 0;
  repeat
    Inc(I);
    Result[I] := S[N - I + 1];
  until I >= N;
end;

procedure SplitList(const S: string; Delim: Char; List: TStrings);

  procedure AddPart(const Part: string);
  begin
    if Part <> '' then
      List.Add(TrimAll(Part));
  end;

var
  P, Start: Integer;
begin
  List.BeginUpdate;
  try
    List.Clear;
    Start := 1;
    for P := 1 to Length(S) do
      if S[P] = Delim then
      begin
        AddPart(Copy(S, Start, P - Start));
        Start := P + 1;
      end;
    AddPart(Copy(S, Start, MaxInt));
  finally
    List.EndUpdate;
  end;
end;

end.
