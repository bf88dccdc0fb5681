object LiveViewForm1: TLiveViewForm1
  Width = 420
  Height = 220
  object Region1: TIWRegion
    Left = 240
    Top = 110
    Width = 170
    Height = 100
    BorderOptions.Color = 8421376
    BorderOptions.NumericWidth = 2
    BorderOptions.Style = cbsDotted
  end
  object ComboBox1: TLiveViewComboBox
    Left = 10
    Top = 10
    Width = 140
    Height = 22
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
    Selected = 1
  end
  object Label1: TIWLabel
    Left = 170
    Top = 12
    Width = 60
    Height = 16
    Caption = 'Plain label'
  end
  object Button1: TIWZQJQButton
    Left = 170
    Top = 45
    Width = 60
    Height = 30
    Caption = 'Live'
  end
  object CheckBox1: TLiveViewCheckBox
    Left = 10
    Top = 45
    Width = 140
    Height = 20
    Caption = 'Checked'
    Checked = True
  end
  object RadioGroup1: TLiveViewRadioGroup
    Left = 10
    Top = 75
    Width = 140
    Height = 60
    Items.Strings = (
      'One'
      'Two'
      'Three')
    Selected = 2
  end
  object Memo1: TLiveViewMemo
    Left = 240
    Top = 10
    Width = 170
    Height = 90
    Lines.Strings = (
      'A memo wraps its long lines at the last blank that fits.'
      'Second line')
  end
end
